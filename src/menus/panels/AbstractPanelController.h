#pragma once

#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace halvorn {

class InputAction;
class PlayerInput;
class UISelectable;
struct InputContext;

/// The base of every modal screen. Open panels form a stack that is only a count: a panel opens when its level is the
/// next one, and only the top panel answers the close actions and keeps a gamepad's focus alive.
///
/// Its content is the object called "Root" below its own, as the theme's "dialog" has it. A panel starts closed, so
/// the components in its content first wake when it is first shown. Overrides of the hooks call the base's.
class AbstractPanelController : public UIWidget {
public:
    using PanelEvent = Event<>;

    /// Widgets are named by their path from the top of the panel's tree.
    struct Settings {
        /// The active player whose input it uses outside the menu scene.
        int PlayerIndex = 0;
        bool CanCloseByEscapeButton = true;
        /// Widgets behind the panel, disabled while it is open.
        std::vector<std::string> ParentSelectables;
        /// Where a gamepad's focus goes on closing; without it, to the run map.
        std::string SelectOnClose;
        /// 1 opens when nothing else is open, 2 on top of one panel.
        int Level = 1;

        void Describe(Fields& fields);
    };

    static int OpenCount();
    static void SetOpenCount(int count);
    /// The frame in which a panel last closed, or -1. The press that closed it must not act again.
    static int CloseFrame();

    /// Raised at the end of a Show that opened it, and at the end of Hide.
    PanelEvent OnShow;
    PanelEvent OnHide;

    /// Does nothing unless the panel's level is the next on the stack.
    virtual void Show();
    /// With `isVictory` it first completes the run's selected node.
    virtual void Hide(bool isVictory);
    /// Gives the panel's default widget the focus.
    virtual void SelectDefault() {}
    /// Stops answering the close actions.
    virtual void UnregisterActions();

    bool IsVisible() const { return Root().IsActive(); }
    /// Whether it is open with no other panel over it.
    bool IsOnTop() const { return IsOpen() && _openedIndex == OpenCount(); }
    int PlayerIndex() const { return _playerIndex; }
    /// Whether its player steers by gamepad, and so needs a widget to have the focus.
    bool NeedsSelection() const;

    /// The input component whose scheme and actions it uses: the one it was given, or one on an object above it, or a
    /// player's. May be null.
    PlayerInput* Input() const;
    void SetInput(PlayerInput* input);
    /// Switches an input component off for a frame, to drop the press that opened or closed a panel.
    static void ResetPlayerInput(PlayerInput& input);

protected:
    explicit AbstractPanelController(const Settings& settings);

    void Wake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    SceneObject& Root() const;
    void SetPlayerIndex(int index) { _playerIndex = index; }
    void SetCanCloseByEscapeButton(bool canClose) { _canCloseByEscapeButton = canClose; }
    /// Whether it is counted on the stack.
    bool IsOpen() const { return _openedIndex > 0; }

private:
    struct SavedState {
        Handle<UISelectable> Selectable;
        bool WasEnabled = false;
    };

    UISelectable* FindSelectable(std::string_view path) const;
    void DisableParentSelectables();
    void RestoreParentSelectables();
    void Listen();
    void StopListening();
    void SelectAfterClose() const;
    void KeepSelectionAlive();
    /// Closes it for a press of a close button, unless that press is another's or has acted already.
    void CloseByPress();

    void HandleOnCancelClicked(const InputContext& context);
    void HandleOnBackpackAction(const InputContext& context);
    void HandleOnLegsAction(const InputContext& context);
    void HandleOnControlsChanged();

    int _playerIndex;
    bool _canCloseByEscapeButton;
    std::vector<std::string> _parentSelectables;
    std::string _selectOnClose;
    int _level;

    mutable Handle<SceneObject> _root;
    mutable Handle<PlayerInput> _playerInput;
    /// Its place on the stack; 0 while it is closed.
    int _openedIndex = 0;
    int _openFrame = -1;
    std::vector<SavedState> _prevStates;
    /// Owns the subscriptions made here, so that ending them leaves a derived panel's own alone.
    Object _listener;
    Handle<PlayerInput> _heardInput;
    std::vector<Handle<InputAction>> _registeredActions;
};

} // namespace halvorn
