#pragma once

#include "engine/base/Singleton.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace halvorn {

class AbstractPanelController;
class TutorialBox;
class TutorialTrigger;
struct TutorialEntry;
struct TutorialScript;

/// Runs a scene's tutorial: a sequence of hints, each of which waits for one condition to show and for another to go.
/// The number of the next one is kept in the save record, one for the menu and one for levels. The component sits on
/// the canvas of the tutorial's box, and disables itself once the sequence is over.
class TutorialController : public Component, public Singleton<TutorialController> {
public:
    /// Whether this scene has a tutorial that is not over.
    static bool IsRunning() { return Instance() && Instance()->IsActiveAndEnabled(); }

    explicit TutorialController(const TutorialScript& script);
    ~TutorialController() override;

    /// The stored number of the hint that is shown or waited for.
    int Index() const;
    /// Also saves.
    void SetIndex(int index);

    /// Takes a shown hint off the screen and goes on to the next, but keeps the shown one's number stored, so that it
    /// comes back after the next start of the game. The hints followed until then do not come again.
    void HideIfActive();
    /// The hint on the screen, or null.
    const TutorialEntry* ShownEntry() const { return _isVisible ? _currentEntry : nullptr; }
    /// The number of hints in this scene's sequence.
    int EntryCount() const;
    /// Whether a hint has darkened the screen behind it.
    bool IsDarkening() const;
    /// Whether the menu's tutorial has yet to reach the run map.
    bool HideMapControllerHightlight() const;

    /// Outside a level, hints wait while this panel is open.
    void SetHubMenu(AbstractPanelController* panel);
    /// Called when the hint shows from which on the run map highlights its row.
    std::function<void()> RefreshMap;

protected:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartNextEntry();
    void StartEntry(int position);
    /// Where this scene's sequence begins.
    int FirstPosition() const;
    /// The first hint after `position` that these controls show, and that was neither followed nor put off.
    int NextPosition(int position) const;
    bool IsSkippedOnTouch(int position) const;
    /// Followed beyond the stored number, or put off since the game started.
    bool IsFollowedOrPutOff(int position) const;
    void HandleOnTriggered();
    void ShowEntry();
    void HideEntry();
    /// The shown hint was followed to its end.
    void Advance();
    /// Stores the first hint that is still to be followed.
    void Follow(int position);
    void GoOnTo(int position);
    bool IsFinished() const;
    void Poll();
    void ReleaseInterface() const;
    Routine HideDelayed();

    const TutorialScript& _script;
    /// Fixed, because the loader names the next scene while this one still runs.
    const bool _isInGame;
    std::unique_ptr<TutorialBox> _box;
    /// Watches the current hint's condition for showing or, while it shows, for going.
    std::unique_ptr<TutorialTrigger> _trigger;
    const TutorialEntry* _currentEntry = nullptr;
    /// The number of the hint that is shown or waited for in this scene. It runs ahead of the stored one while a hint
    /// that the hub's menu put off waits for the next start.
    int _position = 0;
    bool _isVisible = false;
    Handle<AbstractPanelController> _hubMenu;
};

} // namespace halvorn
