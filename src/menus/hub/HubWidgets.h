#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace halvorn {

class Fields;

/// Makes the button on its object open a panel, unless a scene is loading.
class OpenPanelButton : public Component {
public:
    struct Settings {
        /// Its path from the top of the button's tree.
        std::string Panel;

        void Describe(Fields& fields);
    };

    explicit OpenPanelButton(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Wake() override;

private:
    void Open() const;

    const Settings& _settings;
};

/// Makes the button on its object erase all progress and end the game.
class ResetLocalPlayer : public Component {
public:
    ResetLocalPlayer() : Component(UpdateStage::Never, LateStage::Never) {}

    void Reset();

protected:
    void Wake() override;
};

/// Hides an object that both scenes share while the scene is the menu.
class DisableInMainMenu : public Component {
public:
    DisableInMainMenu() : Component(UpdateStage::Never, LateStage::Never) {}

protected:
    void Start() override;
};

} // namespace halvorn
