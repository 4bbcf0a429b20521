/*
 * Runs three lists of managers from the engine's frame and fixed-step callbacks, behind one gate
 * that closes during loading and pause. Add sorts a component into the lists by the interfaces it
 * implements, and list order is call order. Update decides for the whole frame and leaves the
 * answer for LateUpdate, while each fixed step asks the gate anew.
 */
#include "core/shell/UpdateManager.h"

#include "core/loading/LoadingManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/World.h"

namespace halvorn {

template <class Interface>
void UpdateManager::Append(std::vector<Entry<Interface>>& list, Component& manager) {
    if (auto* implementer = dynamic_cast<Interface*>(&manager))
        list.push_back({manager, implementer});
}

template <class Interface>
void UpdateManager::Run(const std::vector<Entry<Interface>>& list, void (Interface::*step)(float), float deltaTime) {
    for (const Entry<Interface>& entry : list) {
        // Manager is a raw pointer that would dangle once the component is gone, so the handle
        // beside it decides.
        if (entry.Owner)
            (entry.Manager->*step)(deltaTime);
    }
}

UpdateManager::UpdateManager() : Component(UpdateStage::Simulation, LateStage::Simulation) {
    // The clock is static and outlives the scene, so each new instance sets it back.
    _time = StartTime;
}

void UpdateManager::Wake() {
    World::Instance()->OnFixedStep.Subscribe(this, &UpdateManager::FixedUpdate);
}

void UpdateManager::SetPaused(bool isPaused) {
    _isPaused = isPaused;
    OnPause.Raise(isPaused);
}

void UpdateManager::Add(Component& manager) {
    Append(_updatableManagerComponents, manager);
    Append(_lateUpdatableManagerComponents, manager);
    Append(_fixedUpdatableManagerComponents, manager);
}

void UpdateManager::SetMapDrawer(Component& drawer, std::function<bool()> hasFloor) {
    _mapDrawer = {drawer, dynamic_cast<IUpdate*>(&drawer)};
    _hasFloor = std::move(hasFloor);
}

void UpdateManager::Update() {
    const float deltaTime = Clock::Delta();
    // Stored before the list runs: a manager that pauses the game during this list still gets its
    // late call.
    _runsThisFrame = IsGateOpen();
    if (_runsThisFrame) {
        _time += deltaTime;
        Run(_updatableManagerComponents, &IUpdate::UpdateComponent, deltaTime);
    }
    if (_isPaused && _mapDrawer.Owner && _mapDrawer.Manager && _hasFloor())
        _mapDrawer.Manager->UpdateComponent(deltaTime);
}

void UpdateManager::LateUpdate() {
    // Reading the flag also clears it, so a late call without an Update before it runs nothing.
    if (std::exchange(_runsThisFrame, false))
        Run(_lateUpdatableManagerComponents, &ILateUpdate::LateUpdateComponent, Clock::Delta());
}

bool UpdateManager::IsGateOpen() const {
    return !_isPaused && !LoadingManager::IsLoading();
}

void UpdateManager::FixedUpdate(float fixedDeltaTime) {
    if (IsGateOpen())
        Run(_fixedUpdatableManagerComponents, &IFixedUpdate::FixedUpdateComponent, fixedDeltaTime);
}

} // namespace halvorn
