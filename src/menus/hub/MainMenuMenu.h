#pragma once

#include "engine/base/Singleton.h"
#include "menus/hub/ClosablePanel.h"

namespace halvorn {

/// The hub's own menu. The cancel and menu actions, and a phone's back key, open it while nothing else is open.
class MainMenuMenu : public ClosablePanel, public Singleton<MainMenuMenu> {
public:
    struct Settings : ClosablePanel::Settings {
        /// What the "Community" button opens. Without an address the button is hidden.
        std::string CommunityLink;

        void Describe(Fields& fields);
    };

    explicit MainMenuMenu(const Settings& settings) : ClosablePanel(settings), _communityLink(settings.CommunityLink) {}

    void Show() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StopOpening();
    void HandleOnMainMenuCancelClicked();
    void HandleOnCommunityClicked() const;
    void HandleOnScenePreloading();

    std::string _communityLink;
    /// The actions that open it.
    std::vector<Handle<InputAction>> _openingActions;
};

} // namespace halvorn
