#pragma once

#include "core/shell/UpdateInterfaces.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace halvorn {

/// A scene's frame loop. It owns the game clock and the pause state, and drives the simulation managers in a fixed
/// order. Clock and managers stand still while a scene loads and while the game is paused.
class UpdateManager : public Component, public Singleton<UpdateManager> {
public:
    /// Where the clock starts in each scene, so that a time stamp of 0 always lies well in the past.
    static constexpr float StartTime = 10;

    UpdateManager();

    /// The game clock in seconds. It changes before the update list runs, so jobs may read it.
    static float Time() { return _time; }
    /// Moves the clock; for start-up and for tests.
    static void SetTime(float time) { _time = time; }

    /// False in a scene without a frame loop.
    static bool IsPaused() { return Instance() && Instance()->_isPaused; }
    /// Raises OnPause, whether or not the value changes.
    void SetPaused(bool isPaused);

    Event<bool> OnPause;

    /// Appends a manager to each list whose interface it implements. Call it while the scene is being built.
    void Add(Component& manager);

    /// Names what keeps the floor on screen in paused frames, when `hasFloor` says that there is one to draw.
    void SetMapDrawer(Component& drawer, std::function<bool()> hasFloor);

protected:
    void Wake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// A manager as one of its interfaces; it is passed over once it is gone.
    template <class Interface>
    struct Entry {
        Handle<Component> Owner;
        Interface* Manager = nullptr;
    };

    template <class Interface>
    static void Append(std::vector<Entry<Interface>>& list, Component& manager);
    template <class Interface>
    static void Run(const std::vector<Entry<Interface>>& list, void (Interface::*step)(float), float deltaTime);

    bool IsGateOpen() const;
    void FixedUpdate(float fixedDeltaTime);

    static inline float _time = 0;

    bool _isPaused = false;
    /// The late list completes the jobs that the update list schedules, so a frame runs both or neither.
    bool _runsThisFrame = false;
    std::vector<Entry<IUpdate>> _updatableManagerComponents;
    std::vector<Entry<ILateUpdate>> _lateUpdatableManagerComponents;
    std::vector<Entry<IFixedUpdate>> _fixedUpdatableManagerComponents;
    Entry<IUpdate> _mapDrawer;
    std::function<bool()> _hasFloor;
};

} // namespace halvorn
