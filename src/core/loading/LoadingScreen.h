#pragma once

#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace halvorn {

class Fields;
class UIGroup;
class UIImage;
class UIText;

/// The widgets that cover a scene change: a bar, blinking dots, a hint line, and either the emblem or the loading text.
class LoadingScreen : public Component {
public:
    struct Settings {
        /// Seconds of the fade-in, and of the fade-out.
        float FadeDuration = 0.5f;
        /// Seconds for each step of the dots.
        float BlinkTime = 0.3f;

        void Describe(Fields& fields);
    };

    explicit LoadingScreen(const Settings& settings);

    float FadeDuration() const { return _settings.FadeDuration; }

    /// Switches it on, as opaque as it was.
    void Show(bool showsCompanyIcon);
    /// Switches it off, and makes it clear.
    void Hide();

    float Alpha() const;
    void SetAlpha(float alpha);
    float Progress() const;
    /// Clamped to 0..1.
    void SetProgress(float progress);
    void SetHint(std::string_view hint);
    /// Lights none, one, two and three dots in turn; `elapsed` is in seconds.
    void UpdateDots(float elapsed);

protected:
    void Wake() override;

private:
    Settings _settings;
    Handle<UIGroup> _loadingScreen;
    Handle<UIImage> _progressbar;
    std::vector<Handle<UIText>> _dots;
    Handle<SceneObject> _companyIcon;
    Handle<SceneObject> _loadingText;
    Handle<UIText> _hintText;
};

} // namespace halvorn
