/*
 * Small components that fit a screen to its language, its shape and the game's version.
 * LocalizedFont listens for language changes only while it is enabled, and uses the position of
 * the language in the list of locales as the index into its settings. PanelFixer scales its panels
 * on being enabled and puts them back to 1 on being disabled.
 */
#include "hud/widgets/ScreenFittings.h"

#include "core/shell/Version.h"
#include "engine/assets/Fields.h"
#include "engine/platform/Platform.h"
#include "engine/text/Localization.h"

#include <algorithm>

namespace halvorn {

void LocalizedFont::Settings::Describe(Fields& fields) {
    FIELD(Fonts);
    FIELD(ChanceFontStyle);
    FIELD(FontStyles);
}

void LocalizedFont::Wake() {
    _text = Owner().GetComponent<UIText>();
    // Kept before any language is applied, so that a language without a font of its own can return
    // to it.
    if (_text)
        _defaultFont = _text->FontName();
}

void LocalizedFont::OnEnable() {
    Localization& localization = *Localization::Instance();
    localization.OnLocaleChanged.Subscribe(this, &LocalizedFont::HandleOnLocaleChanged);
    // The language may have changed while this was hidden.
    if (const Locale* selected = localization.SelectedLocale())
        HandleOnLocaleChanged(*selected);
}

void LocalizedFont::OnDisable() {
    Localization::Instance()->OnLocaleChanged.Unsubscribe(this);
}

void LocalizedFont::HandleOnLocaleChanged(const Locale& locale) {
    const auto locales = Localization::Instance()->Locales();
    // The locale is looked up by its address, not by its name. One that is not in the list gives
    // the list's size as index, and the text is then left as it is.
    const auto index = static_cast<size_t>(std::ranges::find(locales, &locale) - locales.begin());
    if (!_text || index == locales.size())
        return;
    const bool hasFont = index < _settings.Fonts.size() && !_settings.Fonts[index].empty();
    _text->SetFontName(hasFont ? _settings.Fonts[index] : _defaultFont);
    if (_settings.ChanceFontStyle && index < _settings.FontStyles.size())
        _text->SetFontStyle(_settings.FontStyles[index]);
}

void PanelFixer::Settings::Describe(Fields& fields) {
    FIELD(MinAspect).Positive();
    FIELD(Transforms).NoGaps();
}

void PanelFixer::AdjustSize() const {
    const Vec2 screen(Platform::Instance()->ScreenSize());
    // With a MinAspect of 1.6, a screen of 1280 by 1024 has 1.25 and gives a scale of about 0.78.
    // A screen of 1920 by 1080 would give 1.11, which is cut to 1, so panels never grow.
    SetScale(std::min(1.f, screen.x / screen.y / _settings.MinAspect));
}

void PanelFixer::SetScale(float scale) const {
    for (const std::string& name : _settings.Transforms)
        if (SceneObject* panel = FindNearest(Owner(), name))
            panel->SetLocalScale(Vec3(scale));
}

void VersionText::Start() {
    if (UIText* text = Owner().GetComponent<UIText>())
        text->SetText("v." + std::string(ApplicationVersion()));
}

void UIInputController::Settings::Describe(Fields& fields) {
    FIELD(TouchUI);
    FIELD(MouseKeyboardUI);
    FIELD(GamepadUI);
    FIELD(TouchBehaviours);
    FIELD(MouseKeyboardComponents);
    FIELD(GamepadComponents);
}

} // namespace halvorn
