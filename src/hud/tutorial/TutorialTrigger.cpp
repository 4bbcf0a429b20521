/*
 * Waits for one condition at a time and raises OnTriggered when it is met. Arm subscribes to the
 * events of a button, a panel or inputs, while Update polls what can be read as a state. Both ways
 * end in HandleOnTriggered, which ignores what comes within the minimum delay and disarms before
 * raising. The handlers read _condition without a null check, so the code counts on their
 * subscriptions ending with _listener.
 */
#include "hud/tutorial/TutorialTrigger.h"

#include "engine/base/Clock.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "hud/tutorial/RobotSkills.h"
#include "hud/tutorial/TutorialScript.h"
#include "menus/panels/AbstractPanelController.h"

#include <algorithm>

namespace halvorn {
namespace {

using enum TutorialTriggerType;

/// A condition that lists so many actions means any button.
constexpr size_t AnyButtonActionCount = 6;

bool WasCommonButtonPressed() {
    using enum Control;
    return std::ranges::any_of(std::array{MouseLeft, MouseRight, ButtonSouth, ButtonEast, ButtonWest, ButtonNorth,
                                          Space, Enter, Escape, TouchPress},
                               [](Control button) { return InputSystem::Instance()->WasPressedThisFrame(button); });
}

template <class T>
T* FindWidgetInScene(const std::string& path) {
    const SceneObject* object = path.empty() ? nullptr : FindInScene(path);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

TutorialTrigger::TutorialTrigger(const InputActionAsset& actions) : _actions(*InputSystem::Instance(), actions) {
    _actions.Enable();
}

void TutorialTrigger::Arm(const TutorialCondition& condition) {
    _condition = &condition;
    _startTime = Clock::Now();
    _touchStartTime = 0;
    // A new listener for each condition replaces the one that the previous subscriptions were made
    // with.
    Object* listener = &_listener.emplace();
    const auto fire = [this] { HandleOnTriggered(); };

    if (UIButton* button = FindWidgetInScene<UIButton>(condition.Button))
        button->OnClick.Subscribe(listener, fire);
    // Set anew each time, so an empty path also clears the panel of the condition before.
    _panel = FindWidgetInScene<AbstractPanelController>(condition.Panel);
    if (_panel)
        (condition.TriggerType == PanelShow ? _panel->OnShow : _panel->OnHide).Subscribe(listener, fire);
    WatchInputs();
}

void TutorialTrigger::WatchInputs() {
    Object* listener = &*_listener;
    const auto begin = [this] { _touchStartTime = Clock::Now(); };
    const auto end = [this] { HandleOnPressEnded(); };
    // A press counts only for what the robot can do, as the hint names nothing else.
    for (const std::string_view path : _condition->InputActions) {
        // "Gameplay/Move" has its slash at 8 and splits into the map "Gameplay" and the action
        // "Move".
        const size_t slash = path.find('/');
        if (!CanFirstRobotPerform(path.substr(slash + 1)))
            continue;
        InputAction& action = *_actions.FindAction(path.substr(0, slash), path.substr(slash + 1));
        action.OnStarted.Subscribe(listener, begin);
        action.OnCanceled.Subscribe(listener, end);
    }
    if (!TouchSource::Current())
        return;
    for (const ParticleUIElementType type : _condition->TouchInputs) {
        if (!CanFirstRobotPerform(type))
            continue;
        TouchElementEvents& element = TouchSource::Current()->TouchEvents(type);
        element.OnTouchStarted.Subscribe(listener, begin);
        // Each drag event tests the time held so far, so a long drag fires while the finger is
        // still down.
        element.OnDrag.Subscribe(listener, end);
        element.OnTouchEnded.Subscribe(listener, end);
    }
}

void TutorialTrigger::Disarm() {
    _condition = nullptr;
    _listener.reset();
}

float TutorialTrigger::Age() const {
    return static_cast<float>(Clock::Now() - _startTime);
}

// Must run every frame while armed, as a button press is seen only in the frame in which it
// happens.
void TutorialTrigger::Update() {
    if (_condition && Holds())
        HandleOnTriggered();
}

bool TutorialTrigger::Holds() const {
    switch (_condition->TriggerType) {
    case Duration: return Age() >= _condition->Duration;
    case AnyPanelShow: return AbstractPanelController::OpenCount() > 0;
    // Polled besides the event, so a panel that was already open, or opened during the minimum
    // delay, still counts.
    case PanelShow: return _panel && _panel->IsVisible();
    case PanelHide: return _panel && !_panel->IsVisible();
    case InputAction_Performed:
        return _condition->InputActions.size() >= AnyButtonActionCount && WasCommonButtonPressed();
    default: return false;
    }
}

void TutorialTrigger::HandleOnPressEnded() {
    if (Clock::Now() - _touchStartTime >= _condition->Duration)
        HandleOnTriggered();
}

void TutorialTrigger::HandleOnTriggered() {
    // The condition stays armed. With a delay of 2, a click at 1.5 is lost and must be repeated,
    // while a state that still holds fires on a later Update.
    if (Age() <= _condition->MinDelay)
        return;
    // Disarming first lets a handler of OnTriggered arm the next condition at once; the other way
    // round, that new condition would be cleared.
    Disarm();
    OnTriggered.Raise();
}

} // namespace halvorn
