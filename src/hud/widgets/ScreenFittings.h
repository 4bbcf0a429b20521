#pragma once

#include "core/components/SceneReference.h"
#include "engine/ui/UIText.h"

namespace halvorn {

class Locale;

/// Gives the text on its object a font, and if wanted a style, for each language.
class LocalizedFont : public Component {
public:
    /// The lists are in the order of the languages.
    struct Settings {
        /// Family names. An empty or missing one is the text's own font.
        std::vector<std::string> Fonts;
        bool ChanceFontStyle = false;
        std::vector<FontStyle> FontStyles;

        void Describe(Fields& fields);
    };

    explicit LocalizedFont(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    void HandleOnLocaleChanged(const Locale& locale);

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Settings& _settings;
    Handle<UIText> _text;
    std::string _defaultFont;
};

/// Shrinks panels on a screen that is too narrow for them, while it is enabled.
class PanelFixer : public Component {
public:
    struct Settings {
        /// Width over height.
        float MinAspect = 1.6f;
        /// The names of the objects to scale.
        std::vector<std::string> Transforms;

        void Describe(Fields& fields);
    };

    explicit PanelFixer(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    void AdjustSize() const;

protected:
    void OnEnable() override { AdjustSize(); }
    void OnDisable() override { SetScale(1); }

private:
    void SetScale(float scale) const;

    const Settings& _settings;
};

/// Writes the game's version into the text on its object.
class VersionText : public Component {
public:
    VersionText() : Component(UpdateStage::Never, LateStage::Never) {}

protected:
    void Start() override;
};

/// Lists the objects and components of a screen that belong to each kind of input. It switches none of them.
class UIInputController : public Component {
public:
    struct Settings {
        std::vector<std::string> TouchUI, MouseKeyboardUI, GamepadUI;
        std::vector<ComponentReference> TouchBehaviours, MouseKeyboardComponents, GamepadComponents;

        void Describe(Fields& fields);
    };

    explicit UIInputController(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    const Settings& Lists() const { return _settings; }

private:
    const Settings& _settings;
};

} // namespace halvorn
