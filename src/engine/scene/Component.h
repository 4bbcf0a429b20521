#pragma once

#include "engine/base/Handle.h"

namespace halvorn {

class SceneObject;

/// When in a frame a component's Update runs. Routines waiting for the update point go on after `Normal`.
enum class UpdateStage { Early, Normal, Simulation, Animation, Never };

/// When a component's LateUpdate runs.
enum class LateStage { Early, Simulation, Normal, Last, Never };

/// A piece of behaviour on a scene object. Within one stage, components run in the order they were added.
///
/// The constructor only stores what it is given; the object is not known until Wake. An exception in a callback ends
/// that callback alone. Subscriptions and routines owned by a component end when it is destroyed.
class Component : public Object {
public:
    /// The object that carries this component.
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);

    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _isRunning; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();

    /// True once it or its object is waiting for the end of the frame.
    bool IsDying() const;

protected:
    explicit Component(UpdateStage update = UpdateStage::Normal, LateStage late = LateStage::Normal)
        : _updateStage(update), _lateStage(late) {}

    /// Once, as soon as the object is active, whether or not the component is enabled.
    virtual void Wake() {}
    /// Whenever it becomes both enabled and active.
    virtual void OnEnable() {}
    /// Once, after the first OnEnable and before the first Update or LateUpdate.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// Whenever it stops being both enabled and active, also before OnDestroy.
    virtual void OnDisable() {}
    /// Once, if it ever woke. Everything that dies with it can still be reached.
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    /// Delivers whichever of Wake, OnEnable and OnDisable is due.
    void Refresh();
    void Call(void (Component::*callback)());
    /// Delivers OnDisable and OnDestroy, and ends its routines.
    void Shutdown();

    SceneObject* _owner = nullptr;
    UpdateStage _updateStage;
    LateStage _lateStage;
    bool _isEnabled = true;
    bool _isHeld = false;
    bool _isAwake = false;
    bool _isRunning = false;
    bool _isStarted = false;
    bool _isDying = false;
    bool _isShutDown = false;
};

} // namespace halvorn
