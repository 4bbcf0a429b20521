#pragma once

#include "core/loading/SceneType.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace halvorn {

class Fields;

/// Asks LoadingManager for a scene: by itself once it has started, or when a button calls Load.
class LoadScene : public Component {
public:
    struct Settings {
        SceneType Type = SceneType::Menu;
        bool LoadOnStart = false;
        bool ShowLoadingScreen = true;
        /// Seconds before the request that it makes by itself.
        float LoadDelay = 0;

        void Describe(Fields& fields);
    };

    explicit LoadScene(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    void Load() const;

protected:
    void Start() override;

private:
    Routine LoadAfterDelay();

    Settings _settings;
};

/// Replaces every open scene once it has started, past LoadingManager: no loading screen shows and no event is raised.
class LoadCatalogScene : public Component {
public:
    struct Settings {
        std::string SceneAdress = "Intro";

        void Describe(Fields& fields);
    };

    explicit LoadCatalogScene(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Start() override;

private:
    Settings _settings;
};

} // namespace halvorn
