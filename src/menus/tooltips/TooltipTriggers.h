#pragma once

#include "engine/text/LocalizedText.h"
#include "engine/ui/UISelectable.h"

#include <string>

namespace halvorn {

/// A widget that can explain itself. One whose caption equals its text has nothing to explain.
class ITooltipTrigger {
public:
    virtual std::string GetCaption() const = 0;
    virtual std::string GetText() const = 0;
    /// In screen pixels.
    virtual Vec2 GetPosition() const = 0;

    bool HasExplanation() const { return GetCaption() != GetText(); }

protected:
    ~ITooltipTrigger() = default;
};

/// A trigger that is explained while the pointer is over it.
class AbstractTooltipTrigger : public UIWidget, public ITooltipTrigger, public IHoverHandler {
public:
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
};

/// A trigger with a fixed caption and text.
class SimpleTooltipTrigger : public AbstractTooltipTrigger {
public:
    struct Settings {
        LocalizedText Caption;
        LocalizedText Text;

        void Describe(Fields& fields);
    };

    explicit SimpleTooltipTrigger(const Settings& settings) : _caption(settings.Caption), _text(settings.Text) {}

    std::string GetCaption() const override { return _caption.Get(); }
    std::string GetText() const override { return _text.Get(); }
    Vec2 GetPosition() const override { return GetRect().WorldPosition(); }

private:
    LocalizedText _caption;
    LocalizedText _text;
};

/// Lets a finger or a gamepad reach the AbstractTooltipTrigger on or above its object. A finger may always tap it; a
/// gamepad's focus comes here only while a shoulder button is held.
class SelectableTooltipTrigger : public UISelectable, public ITooltipTrigger {
public:
    using UISelectable::UISelectable;

    std::string GetCaption() const override;
    std::string GetText() const override;
    Vec2 GetPosition() const override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;

private:
    const AbstractTooltipTrigger* Parent() const;
};

} // namespace halvorn
