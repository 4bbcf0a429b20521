#pragma once

#include "engine/base/Singleton.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace halvorn {

class Fields;
class UIGroup;

/// Fades in the screen of a won or a lost level, the groups "Victory" and "GameOver" below its object. The screen stays
/// until the scene changes.
class FinalScreenController : public Component, public Singleton<FinalScreenController> {
public:
    struct Settings {
        /// Milliseconds before the fade begins.
        int ShowDelay = 1000;
        /// Opacity per second.
        float FadeInSpeed = 5;

        void Describe(Fields& fields);
    };

    explicit FinalScreenController(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// Both return at once.
    void ShowVictory();
    void ShowGameOver();

protected:
    void Wake() override;

private:
    Routine FadeIn(UIGroup* screen);

    Settings _settings;
    UIGroup* _victoryScreen = nullptr;
    UIGroup* _gameOverScreen = nullptr;
};

} // namespace halvorn
