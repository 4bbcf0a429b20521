/*
 * Finds the screen's widgets by name once, in Wake, and afterwards hands each call straight to one
 * of them. Opacity and bar fill live in the widgets alone, so the getters read them back from
 * there. Wake has to run before the other calls, except FadeDuration, because the handles are
 * empty until then. The component takes no updates, so fading, progress and dots move only when a
 * caller drives them.
 */
#include "core/loading/LoadingScreen.h"

#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace halvorn {

void LoadingScreen::Settings::Describe(Fields& fields) {
    FIELD(FadeDuration).Min(0);
    FIELD(BlinkTime).Min(0);
}

LoadingScreen::LoadingScreen(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

void LoadingScreen::Wake() {
    _loadingScreen = Widget<UIGroup>(Owner(), "Screen");
    _progressbar = Widget<UIImage>(Owner(), "Progress");
    _companyIcon = WidgetObject(Owner(), "Emblem");
    _loadingText = WidgetObject(Owner(), "LoadingText");
    _hintText = Widget<UIText>(Owner(), "Hint");
    for (UIText* dot : WidgetObject(Owner(), "Dots").GetComponentsInChildren<UIText>())
        _dots.emplace_back(dot);
    Hide();
}

void LoadingScreen::Show(bool showsCompanyIcon) {
    _companyIcon->SetActive(showsCompanyIcon);
    _loadingText->SetActive(!showsCompanyIcon);
    _loadingScreen->Owner().SetActive(true);
}

void LoadingScreen::Hide() {
    // Show leaves the alpha alone, so it is reset here; otherwise the next Show would start at the
    // opacity of the last fade.
    _loadingScreen->SetAlpha(0);
    _loadingScreen->Owner().SetActive(false);
}

float LoadingScreen::Alpha() const {
    return _loadingScreen->Alpha();
}

void LoadingScreen::SetAlpha(float alpha) {
    _loadingScreen->SetAlpha(alpha);
}

float LoadingScreen::Progress() const {
    return _progressbar->FillAmount();
}

void LoadingScreen::SetProgress(float progress) {
    _progressbar->SetFillAmount(progress);
}

void LoadingScreen::SetHint(std::string_view hint) {
    _hintText->SetText(hint);
}

void LoadingScreen::UpdateDots(float elapsed) {
    constexpr int StepCount = 4;
    // With a blink time of 0.3, 0.7 seconds is step 2 and lights two dots, while 1.3 seconds is
    // step 4, which wraps to 0. A blink time of 0 would divide by zero, so it keeps the dots dark.
    const int litCount = _settings.BlinkTime > 0 ? ToInt(elapsed / _settings.BlinkTime) % StepCount : 0;
    for (int i = 0; i < std::ssize(_dots); ++i)
        _dots[i]->SetEnabled(i < litCount);
}

} // namespace halvorn
