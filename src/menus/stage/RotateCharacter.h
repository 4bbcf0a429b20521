#pragma once

#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace halvorn {

class AbstractPlayerController;

/// The robots' dance, which the drag areas below it start and stop. Meanwhile the interface makes way for the stage's
/// "DanceEffects".
class DanceFloor : public UIWidget {
public:
    struct Settings {
        /// The parts of the screen that are hidden while the robots dance.
        std::vector<std::string> Interface;

        void Describe(Fields& fields);
    };

    explicit DanceFloor(const Settings& settings) : _settings(settings) {}

    bool IsDancing() const { return _isDancing; }
    /// Ignored for half a second after the last time, so that a third click does not undo a double click.
    void Toggle();

protected:
    void OnDestroy() override;

private:
    const Settings& _settings;
    bool _isDancing = false;
    double _lastClickTime = -FloatMax;
};

/// An area over the stage in which a drag turns the first player's robot, or the bosses, and a double click makes
/// everyone dance.
class RotateCharacter : public UIWidget, public IPressHandler, public IDragHandler {
public:
    struct Settings {
        /// Degrees about each axis for a rotation power of 1: an inch of drag times a second of frame.
        Vec3 SpeedAxis{0, 1, 0};
        /// From the rotation power to the animator's turning, and to the weight of its layer.
        float AnimationSpeed = 1;
        float LayerWeightMutliplier = 1;
        float DampingTime = 0.1f;
        float WeightLerp = 1;
        float LayerLerp = 1;
        bool IsBoss = false;

        void Describe(Fields& fields);
    };

    explicit RotateCharacter(const Settings& settings) : _settings(settings) {}

    /// The first player's robot, or the first boss's; null when there is none.
    AbstractPlayerController* PlayerController() const { return Target(0); }
    /// `amount` is pixels of sideways drag.
    void Rotate(float amount);
    int GetRequiredClickCount() const { return _danceFloor->IsDancing() ? 1 : 2; }

    void OnBeginDrag(const PointerEvent& event) override { Rotate(event.Delta.x); }
    void OnDrag(const PointerEvent& event) override { Rotate(event.Delta.x); }
    void OnEndDrag(const PointerEvent&) override { Rotate(0); }
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Wake() override { _danceFloor = Owner().GetComponentInParent<DanceFloor>(); }
    void Update() override;

private:
    int TargetCount() const;
    AbstractPlayerController* Target(int index) const;
    void ShowTurning(const AbstractPlayerController& robot) const;

    const Settings& _settings;
    DanceFloor* _danceFloor = nullptr;
    float _rotationPower = 0;
    int _lastDragFrame = -1;
};

} // namespace halvorn
