#pragma once

#include "engine/routines/Routine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"

namespace halvorn {

/// Shows the players' shared scrap in its text "Value", which flashes when the amount changes.
class ScrapPanel : public UIWidget {
public:
    struct Settings {
        Color IncreaseColor{1, 1, 1, 1};
        Color DecreaseColor{0.5f, 0.5f, 0.5f, 1};
        /// Seconds.
        float FadeDuration = 0.5f;

        void Describe(Fields& fields);
    };

    explicit ScrapPanel(const Settings& settings) : _settings(settings) {}

protected:
    void Wake() override { _defaultColor = _text->GetColor(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateScrap(int scrap);
    void HandleOnScrapChanged(int scrap);
    Routine UpdateColor(bool increase);

    Settings _settings;
    LayoutPart<UIText> _text{*this, "Value"};
    int _previousScrap = 0;
    Color _defaultColor;
};

/// The experience bar: how far the player is towards the next level, as the text "Value" and the image "Fill".
class XPPanel : public UIWidget {
public:
    struct Settings {
        /// The gained experience is padded to this width.
        int Digits = 5;

        void Describe(Fields& fields);
    };

    explicit XPPanel(const Settings& settings) : _digits(settings.Digits) {}

    void UpdateExperience();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _digits;
    LayoutPart<UIText> _text{*this, "Value"};
    LayoutPart<UIImage> _progress{*this, "Fill"};
};

} // namespace halvorn
