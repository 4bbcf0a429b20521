/*
 * Follows fingers from frame to frame and turns them into start, move and end calls on the
 * controls. Each update clears the marks, matches the touches by id or adds new fingers, and
 * finally releases those not seen again. Controls are held by plain pointer, so they must outlive
 * the touches on them.
 */
#include "hud/overlay/TouchRouter.h"

#include "engine/input/InputDevice.h"
#include "hud/ParticleUIElement.h"

#include <algorithm>
#include <ranges>

namespace halvorn {
namespace {

/// Nearness is measured in each control's own radius, and the first of equals wins.
ParticleUIElement* FindControlAt(Vec2 position, std::span<ParticleUIElement> controls) {
    ParticleUIElement* nearest = nullptr;
    float nearestRatio = Infinity;
    for (ParticleUIElement& control : controls) {
        if (!control.IsShown() || !control.HasAction() || !control.Look().CanTrigger || !control.IsRested())
            continue;
        // 30 pixels from a control with a range of 60 gives 0.5 and beats 20 pixels from one with
        // a range of 25, which gives 0.8.
        const float ratio = Distance(control.TriggerCenter(), position) / control.TriggerRangeInScreenSize();
        if (ratio <= 1 && ratio < nearestRatio) {
            nearest = &control;
            nearestRatio = ratio;
        }
    }
    return nearest;
}

} // namespace

void TouchRouter::UpdateTouchInput(std::span<const Touch> touches, std::span<ParticleUIElement> controls) {
    for (Finger& finger : _fingers)
        finger.IsStillDown = false;

    for (const Touch& touch : touches) {
        // An ended touch counts as a missing one: its finger stays unmarked and is released below.
        if (!touch.IsInProgress)
            continue;
        if (const auto known = std::ranges::find(_fingers, touch.Id, &Finger::Id); known != _fingers.end()) {
            known->IsStillDown = true;
            if (known->Control)
                known->Control->UpdateTouch(touch.Position);
            continue;
        }
        ParticleUIElement* control = FindControlAt(touch.StartPosition, controls);
        // Recorded even without a control, or the finger would be looked up again each frame and
        // could take one that becomes free later.
        _fingers.push_back({touch.Id, control});
        if (control)
            control->StartTouch(touch.StartPosition);
    }

    // The pointer is emptied before EndTouch runs, so a call from there into EndRunningTouches
    // cannot end the same touch twice.
    for (Finger& finger : std::views::reverse(_fingers))
        if (!finger.IsStillDown && finger.Control)
            std::exchange(finger.Control, nullptr)->EndTouch();
    std::erase_if(_fingers, [](const Finger& finger) { return !finger.IsStillDown; });
}

void TouchRouter::EndRunningTouches() {
    for (Finger& finger : std::views::reverse(_fingers))
        if (finger.Control)
            std::exchange(finger.Control, nullptr)->EndTouch();
}

} // namespace halvorn
