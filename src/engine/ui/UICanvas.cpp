/*
 * Scales the canvas to the screen and keeps it listed with the UI system only while it is enabled.
 * The scale is worked out on each call, so a new screen size needs no refresh here.
 */
#include "engine/ui/UICanvas.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UISystem.h"

namespace halvorn {

void UICanvas::Settings::Describe(Fields& fields) {
    FIELD(ReferenceSize).Positive();
    FIELD(Order);
    FIELD(FocusMark);
    FIELD(FocusColor);
    FIELD(FocusMargin);
}

UICanvas::UICanvas(const Settings& settings) : UIWidget(UpdateStage::Never, LateStage::Never), _settings(settings) {}

float UICanvas::ScaleFactor() const {
    // The smaller ratio wins: a 1920 by 1440 screen over 1280 by 720 gives 1.5 and 2, so the
    // factor is 1.5 and the size 1280 by 960.
    const Vec2 factors = UISystem::Instance()->ScreenSize() / _settings.ReferenceSize;
    return std::min(factors.x, factors.y);
}

Vec2 UICanvas::Size() const {
    return UISystem::Instance()->ScreenSize() / ScaleFactor();
}

void UICanvas::OnEnable() {
    UISystem::Instance()->Add(*this);
}

void UICanvas::OnDisable() {
    UISystem::Instance()->Remove(*this);
}

} // namespace halvorn
