#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace halvorn {

class UIImage;

/// The Init scene's part of start-up: it opens the Intro scene beside its own, and fills the start-up bar as far as the
/// mark where the loading screen takes over.
class LoadInitScene : public Component {
public:
    /// The bar may be null.
    explicit LoadInitScene(UIImage* progressBar, std::string sceneKey = "Intro");

protected:
    void Start() override;

private:
    Routine Run();
    void SetProgress(float progress);

    Handle<UIImage> _progressBar;
    std::string _sceneKey;
    /// The bar's share for finding the scene.
    float _firstStepProgress = 0.1f;
};

/// The Intro scene's part of start-up: it goes on to the menu, or straight into a fight that was never finished.
class IntroLoadScene : public Component {
public:
    explicit IntroLoadScene(bool showLoadingScreen = true);

protected:
    void Start() override;

private:
    Routine Run();

    bool _showLoadingScreen;
};

} // namespace halvorn
