/*
 * Frames are driven by lists of handles: components enter the stage lists when admitted, and each
 * stage walks its own. RunFrame sets the order: starts and fixed steps come first, then updates,
 * late updates and routines between them, and last destruction and scene loads, when no stage is
 * walking its list. Ending is split in two, since everything dying is told before anything is
 * freed. Callbacks may add to the lists being walked, so those loops count by index and read the
 * size anew.
 */
#include "engine/scene/World.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/routines/RoutineScheduler.h"

namespace halvorn {
namespace {

/// Objects or components that die, or start, in one frame of play: far more than a fight has, so that a new peak of
/// them never asks the heap for memory mid-fight. A scene that is left frees more at once, and the lists grow then.
constexpr size_t ExpectedChangesPerFrame = 1024;

} // namespace

World::World() {
    _unstarted.reserve(ExpectedChangesPerFrame);
    _dyingComponents.reserve(ExpectedChangesPerFrame);
    _dyingObjects.reserve(ExpectedChangesPerFrame);
}

World::~World() {
    Clear();
}

void World::RegisterScene(std::string key, SceneBuilder builder) {
    _scenes[std::move(key)] = std::move(builder);
}

std::shared_ptr<const SceneLoad> World::LoadScene(std::string_view key, SceneLoadMode mode) {
    // The queued request shares this state, so the caller sees IsDone turn true later. A load with
    // an unknown key is not queued, and its IsDone stays false.
    auto load = std::make_shared<SceneLoad>(SceneLoad{.IsValid = HasScene(key)});
    if (load->IsValid)
        _loadRequests.push_back({std::string(key), mode, load});
    return load;
}

void World::RunFrame() {
    auto& routines = *RoutineScheduler::Instance();
    StartComponents();
    routines.Run(FramePoint::EarlyUpdate);
    RunFixedSteps();
    RunStage(UpdateStage::Early);
    RunStage(UpdateStage::Normal);
    routines.Run(FramePoint::Update);
    RunStage(UpdateStage::Simulation);
    RunStage(UpdateStage::Animation);
    RunStage(LateStage::Early);
    RunStage(LateStage::Simulation);
    RunStage(LateStage::Normal);
    RunStage(LateStage::Last);
    routines.Run(FramePoint::PostLateUpdate);
    routines.Run(FramePoint::LastPostLateUpdate);
    DestroyDying();
    LoadRequestedScenes();
}

void World::Clear() {
    // The roots are looked at anew each round, so one that a shutdown callback creates is
    // destroyed too.
    while (!_roots.empty()) {
        _roots.back()->Destroy();
        DestroyDying();
    }
}

void World::Admit(Component& component) {
    // Never is also the number of lists, so it must not be used as an index.
    if (component._updateStage != UpdateStage::Never)
        _updateLists[static_cast<size_t>(component._updateStage)].emplace_back(component);
    if (component._lateStage != LateStage::Never)
        _lateLists[static_cast<size_t>(component._lateStage)].emplace_back(component);
    component._isHeld = _openBatches > 0;
    if (component._isHeld)
        _held.emplace_back(component);
    component.Refresh();
}

void World::ReleaseHeldComponents() {
    // Batches nest: with two open, the end of the first only takes the count from 2 to 1, and the
    // end of the second releases everything.
    if (--_openBatches > 0)
        return;
    for (const auto& component : std::exchange(_held, {})) {
        component->_isHeld = false;
        component->Refresh();
    }
}

void World::StartComponents() {
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].Get();
        // The flag is set before the call, so a component listed twice starts once.
        if (component && component->_isRunning && !std::exchange(component->_isStarted, true))
            component->Call(&Component::Start);
    }
    _unstarted.clear();
}

void World::RunFixedSteps() {
    // What is left over carries to the next frame: 0.05 s gives two steps of 0.02 s and keeps
    // about 0.01 s.
    for (_unsteppedTime += Clock::Delta(); _unsteppedTime >= FixedStep; _unsteppedTime -= FixedStep)
        OnFixedStep.Raise(FixedStep);
}

void World::RunStage(UpdateStage stage) {
    // The simulation's jobs run from the end of its update stage to its late stage. Nothing starts in between.
    if (stage <= UpdateStage::Simulation)
        StartComponents();
    RunList(_updateLists[static_cast<size_t>(stage)], &Component::Update);
}

void World::RunStage(LateStage stage) {
    if (stage > LateStage::Simulation)
        StartComponents();
    RunList(_lateLists[static_cast<size_t>(stage)], &Component::LateUpdate);
}

void World::RunList(ComponentList& components, void (Component::*callback)()) {
    // Erasing during the walk would shift the indices, so empty handles are only noted here and
    // dropped after it.
    bool hasGaps = false;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].Get();
        hasGaps |= !component;
        if (component && component->_isRunning && component->_isStarted)
            component->Call(callback);
    }
    if (hasGaps)
        std::erase_if(components, [](const auto& component) { return !component; });
}

void World::DestroyDying() {
    // Everything hears of its end before anything is freed. A callback may add to either list.
    for (size_t objects = 0, components = 0; objects < _dyingObjects.size() || components < _dyingComponents.size();) {
        if (components < _dyingComponents.size()) {
            _dyingComponents[components++]->Shutdown();
            continue;
        }
        _dyingObjects[objects++]->ForEachInSubtree([](SceneObject& object) {
            for (const auto& component : object._components)
                component->Destroy();
        });
    }
    for (const auto& component : _dyingComponents) {
        auto& siblings = component->_owner->_components;
        const auto place = std::ranges::find(siblings, component.Get(), &std::unique_ptr<Component>::get);
        // The component is held here while its place is erased, and freed at the end of the round,
        // after its handles have expired.
        const auto removed = std::move(*place);
        siblings.erase(place);
        removed->ExpireHandles();
    }
    _dyingComponents.clear();
    for (const auto& object : _dyingObjects)
        if (object)
            Delete(*object);
    _dyingObjects.clear();
}

void World::Delete(SceneObject& object) {
    while (!object._children.empty())
        Delete(*object._children.back());
    std::erase(object.Siblings(), &object);
    delete &object;
}

void World::LoadRequestedScenes() {
    // Requests made while these are served go to a fresh list and wait for the next frame.
    for (const auto& request : std::exchange(_loadRequests, {})) {
        const ProfileScope scope("LoadScene");
        if (request.Mode == SceneLoadMode::Replace) {
            for (SceneObject* root : _roots)
                if (!root->_isPersistent)
                    root->Destroy();
            DestroyDying();
            _activeScene = request.Key;
        }
        try {
            const WakeBatch batch;
            // If the builder throws, what it had built stays and the load still counts as done.
            // The batch ends either way, so the components wake before they are started below.
            _scenes.at(request.Key)();
        } catch (...) {
            Log::CurrentException(request.Key);
        }
        StartComponents();
        request.State->IsDone = true;
    }
}

} // namespace halvorn
