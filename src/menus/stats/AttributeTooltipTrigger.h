#pragma once

#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"
#include "menus/tooltips/TooltipTriggers.h"

namespace halvorn {

/// A line about one stat, which explains that stat in the tooltip box. The box stands at its text "Label".
class AttributeTooltipTrigger : public AbstractTooltipTrigger {
public:
    std::string GetCaption() const override { return _tooltipCaption; }
    std::string GetText() const override { return _tooltipText; }
    Vec2 GetPosition() const override;

protected:
    /// Takes the tooltip's texts from the keys that end in this name.
    void Explain(std::string_view attribute);

    LayoutPart<UIText> _label{*this, "Label"};

private:
    std::string _tooltipCaption;
    std::string _tooltipText;
};

} // namespace halvorn
