/*
 * Keeps a stat's tooltip texts, which are looked up when Explain is called and not when the
 * tooltip opens.
 */
#include "menus/stats/AttributeTooltipTrigger.h"

#include "engine/text/Localization.h"

#include <fmt/core.h>

namespace halvorn {
namespace {

constexpr Vec2 OffScreen{-10000, 0};

} // namespace

Vec2 AttributeTooltipTrigger::GetPosition() const {
    // Without its label the line has no place for the box, so it goes far outside the screen.
    return _label.Find() ? _label->GetRect().WorldPosition() : OffScreen;
}

void AttributeTooltipTrigger::Explain(std::string_view attribute) {
    _tooltipCaption = Localization::Get(fmt::format("attribute.full.{}", attribute));
    _tooltipText = Localization::Get(fmt::format("attribute.tooltip.{}", attribute));
}

} // namespace halvorn
