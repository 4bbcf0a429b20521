/*
 * Makes the scene objects for props and chests, combines prop meshes while the level loads, and
 * switches the results on and off. The Add methods record an entry in _props and return the number
 * by which callers refer to it later. Once the loading manager announces props creation, a routine
 * bakes the waiting props one per frame and then merges the groups; a prop added after the routine
 * has ended is not baked. SetPropVisibility accepts either kind of number, an index or a group's
 * code.
 */
#include "levels/props/PropsManager.h"

#include "control/CameraController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "levels/props/ChestController.h"
#include "levels/props/DefenseTurret.h"
#include "levels/props/PropBaker.h"
#include "levels/props/ReviveController.h"
#include "levels/run/LevelManager.h"

namespace halvorn {
namespace {

/// Turns a baking group into its code, and a code back into its group.
constexpr int FlipGroupCode(int groupOrCode) {
    // Its own inverse: group 0 gives -2 and group 3 gives -5, and back again. Indexes from 0 up
    // flip to -2 or less, and -1 flips to itself, so neither is taken for a group.
    return -groupOrCode - 2;
}

Vec3 ViewDirection() {
    const CameraController* rig = CameraController::Instance();
    return rig ? rig->MainCamera().Owner().Forward() : Axis::Down;
}

} // namespace

PropsManager::PropsManager(const PropsSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _baker(std::make_unique<PropBaker>(settings)), _groups(1) {}

PropsManager::~PropsManager() = default;

void PropsManager::Start() {
    LoadingManager::Instance()->OnPropsCreation.Subscribe(this, &PropsManager::HandleOnPropsCreation);
}

int PropsManager::AddProp(const EntityConfiguration& configuration, int propId, int prototyp, int bakingGroup,
                          int bakerIndex, Vec3 position, Quat rotation, Vec3 scale) {
    SceneObject* object = nullptr;
    {
        // A gate publishes its centre when it wakes, so the scale must be there by then.
        const WakeBatch batch;
        object = &configuration.PropPrefab()->Instantiate(position, rotation, &Owner());
        object->SetLocalScale(scale);
    }
    auto* controller = object->GetComponent<PropParticleController>();
    if (controller) {
        controller->SetEnabled(false);
        controller->SetPropId(propId);
        controller->SetPrototyp(prototyp);
    }
    if (auto* turret = object->GetComponent<DefenseTurret>()) {
        turret->SetConfiguration(&configuration);
        turret->SetPropId(propId);
    }

    // A grouped prop has its own entry as well, since the bake goes through _props; the caller
    // just gets the group's code instead of the index.
    const int index = Append({.Unbaked = object, .Controller = controller, .BakingGroup = bakingGroup});
    if (bakingGroup < 0)
        return index;
    // Grows the list but never shrinks it: group 3 needs four entries. The baker index of the last
    // prop added to a group is the one that counts.
    _groups.resize(std::max<size_t>(_groups.size(), bakingGroup + 1));
    _groups[bakingGroup].BakerIndex = bakerIndex;
    return FlipGroupCode(bakingGroup);
}

int PropsManager::AddChest(const EntityConfiguration& configuration, int propId, int bucketX, int bucketY,
                           Vec3 position, Quat rotation) {
    const std::vector<ObjectTemplate*>& templates = configuration.ChestPrefabs();
    SceneObject& object = templates[Random::Index(templates.size())]->Instantiate(position, rotation, &Owner());
    auto& chest = *object.GetComponent<ChestController>();
    chest.SetEnabled(false);
    chest.SetPropId(propId);
    chest.SetBucket(bucketX, bucketY);
    _chestControllers.emplace_back(chest);
    // Unbaked stays empty, so the chest keeps its own meshes.
    return Append({.Renderer = object.GetComponentInChildren<MeshRenderer>(), .Controller = chest});
}

int PropsManager::AddReviveController(ReviveController& controller) {
    for (int index = 0; index < std::ssize(_props); ++index) {
        if (ControllerOf(index) == &controller)
            return index;
    }
    // Added without Append, so it is not counted among what the bake goes through.
    _props.push_back({.Controller = controller});
    return static_cast<int>(_props.size()) - 1;
}

void PropsManager::SetPropVisibility(int propIndex, bool isVisible) {
    if (const int groupIndex = FlipGroupCode(propIndex); groupIndex >= 0 && groupIndex < std::ssize(_groups)) {
        Group& group = _groups[groupIndex];
        // Counts the group's visible props, so callers must report changes and not repeat a state.
        // With two shown, hiding one leaves 1 and the merged mesh stays.
        group.ShownProps += isVisible ? 1 : -1;
        if (group.Renderer)
            group.Renderer->SetEnabled(group.ShownProps > 0);
    } else if (propIndex >= 0 && propIndex < std::ssize(_props)) {
        const Prop& prop = _props[propIndex];
        if (prop.Renderer)
            prop.Renderer->SetEnabled(isVisible);
        if (prop.Controller)
            prop.Controller->SetEnabled(isVisible);
    }
}

void PropsManager::HideAllProps() {
    // Reaches the separate renderers of grouped props too, which their shared code does not;
    // merged renderers are left as they are.
    for (const Prop& prop : _props) {
        if (prop.Renderer)
            prop.Renderer->SetEnabled(false);
    }
}

float PropsManager::GetProgress(int propIndex) const {
    const PropParticleController* controller = ControllerOf(propIndex);
    return controller ? controller->Progress() : 0;
}

Vec3 PropsManager::GetPropPosition(int propIndex) const {
    const PropParticleController* controller = ControllerOf(propIndex);
    return controller ? controller->Center().Position() : Vec3(0);
}

int PropsManager::Append(const Prop& prop) {
    _props.push_back(prop);
    ++_bakerCount;
    return static_cast<int>(_props.size()) - 1;
}

const PropParticleController* PropsManager::ControllerOf(int propIndex) const {
    return propIndex >= 0 && propIndex < std::ssize(_props) ? _props[propIndex].Controller.Get() : nullptr;
}

void PropsManager::HandleOnPropsCreation() {
    // Unsubscribing first keeps a second announcement from starting another bake.
    LoadingManager::Instance()->OnPropsCreation.Unsubscribe(this);
    StartRoutine(this, BakeProps());
}

Routine PropsManager::BakeProps() {
    _isBaking = true;
    // Goes by index because _props may grow while the routine waits for the next frame, which
    // would break iterators.
    for (size_t index = 0; index < _props.size(); ++index) {
        if (_props[index].Unbaked) {
            BakeProp(_props[index]);
            co_await NextFrame();
        }
    }
    // Merging needs the members' baked renderers, so it waits until the props are done.
    for (int group = 0; group < std::ssize(_groups); ++group)
        BakeGroup(group);
    _bakerCount = 0;
    _isBaking = false;
}

void PropsManager::BakeProp(Prop& prop) {
    // The handle is cleared before the work, so a prop that fails is not tried again.
    SceneObject& object = *std::exchange(prop.Unbaked, nullptr);
    try {
        prop.Renderer = _baker->Bake(object, SettingsManager::PropsQuality().Value(), ViewDirection());
        if (prop.Renderer && prop.BakingGroup < 0)
            _baker->UseFloorMappedMaterial(*prop.Renderer);
    } catch (...) {
        // Caught here so that one bad prop does not end the routine and leave _isBaking set.
        Log::CurrentException(object.Name());
    }
}

void PropsManager::BakeGroup(int group) {
    std::vector<MeshRenderer*> members;
    for (const Prop& prop : _props) {
        if (prop.BakingGroup == group && prop.Renderer)
            members.push_back(prop.Renderer.Get());
    }
    if (members.empty())
        return;
    try {
        // A baker index outside the list, such as -1, throws here and ends up in the log; the
        // group then has no merged renderer.
        const ObjectTemplate& baker = *LevelManager::CurrentBossArea()->Bakers().at(_groups[group].BakerIndex);
        _groups[group].Renderer = PropBaker::Merge(members, baker.Instantiate(&Owner()));
        _groups[group].Renderer->SetEnabled(false);
    } catch (...) {
        Log::CurrentException("baking a group of props");
    }
}

} // namespace halvorn
