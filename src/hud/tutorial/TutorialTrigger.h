#pragma once

#include "engine/base/Event.h"
#include "engine/input/InputActions.h"

#include <optional>

namespace halvorn {

class AbstractPanelController;
struct TutorialCondition;

/// Watches one condition of the tutorial at a time. Its times are the engine's, which go on in a pause.
class TutorialTrigger {
public:
    /// It hears these actions on every device.
    explicit TutorialTrigger(const InputActionAsset& actions);

    /// Raised once for each arming. The handler may arm the trigger again.
    Event<> OnTriggered;

    /// Drops the previous condition. This one must outlive the arming.
    void Arm(const TutorialCondition& condition);
    void Disarm();
    /// Tests the conditions that no event reports.
    void Update();
    /// Seconds since it was armed.
    float Age() const;

private:
    void WatchInputs();
    bool Holds() const;
    void HandleOnTriggered();
    void HandleOnPressEnded();

    InputActions _actions;
    /// Null while it is not armed.
    const TutorialCondition* _condition = nullptr;
    /// Owns the subscriptions of one arming.
    std::optional<Object> _listener;
    Handle<AbstractPanelController> _panel;
    double _startTime = 0;
    /// When the last watched press or touch began.
    double _touchStartTime = 0;
};

} // namespace halvorn
