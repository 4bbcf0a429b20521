/*
 * Times a prop's emitters and turns a due one into a particle at a random spot around its offset.
 * LateUpdate checks the clocks, Emit works out the place, and CreateParticle hands the request to
 * the particle manager in the name of the prop's entity, so SetPropId has to come before the first
 * emission.
 */
#include "levels/props/PropParticleController.h"

#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "particles/ParticleManager.h"

namespace halvorn {

void PropEmission::Describe(Fields& fields) {
    FIELD(Config).Required();
    FIELD(Offset);
    FIELD(Direction);
    FIELD(SpawnRadius).Min(0);
}

void PropEmitter::Describe(Fields& fields) {
    PropEmission::Describe(fields);
    FIELD(Interval).Min(0);
}

void PropParticleController::Settings::Describe(Fields& fields) {
    FIELD(Emitters);
    FIELD(Center);
}

// The spawn times start at 0, so an emitter is due on its first update.
PropParticleController::PropParticleController(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Normal), _settings(settings), _nextSpawnTimes(settings.Emitters.size()) {
}

SceneObject& PropParticleController::Center() const {
    return _center ? *_center : Owner();
}

void PropParticleController::Wake() {
    if (!_settings.Center.empty())
        _center = Owner().Find(_settings.Center);

    const ParticleManager* particles = ParticleManager::Instance();
    for (const PropEmitter& emitter : _settings.Emitters) {
        // An unregistered kind is reported here but stays among the emitters.
        if (particles && !particles->IsRegistered(*emitter.Config))
            Log::Error("{}: Prop particles are not setup as preloaded: {}", Owner().Name(),
                       emitter.Config->AssetName());
    }
}

void PropParticleController::LateUpdate() {
    if (!LoadingManager::InGameScene() || LoadingManager::IsLoading() || UpdateManager::IsPaused())
        return;
    for (size_t index = 0; index < _settings.Emitters.size(); ++index) {
        if (_nextSpawnTimes[index] > UpdateManager::Time())
            continue;
        const PropEmitter& emitter = _settings.Emitters[index];
        if (ParticleManager::Instance()->IsFreeLowPriority(emitter.Config->RenderType()))
            Emit(emitter);
        // The next time is set even when no low-priority slot was free: that particle is skipped,
        // not made up for later.
        _nextSpawnTimes[index] = UpdateManager::Time() + emitter.Interval.GetRandomValueInRange();
    }
}

void PropParticleController::Emit(const PropEmission& emission) const {
    // The scatter is added in the prop's space and turns with it; the direction is passed on
    // unturned.
    const Vec3 offset = emission.Offset + Random::InsideUnitSphere() * emission.SpawnRadius;
    CreateParticle(emission.Config, Owner().ToWorld(offset), emission.Direction);
}

int PropParticleController::CreateParticle(const ParticleConfiguration* kind, Vec3 position, Vec3 direction,
                                           int parentEntityId) const {
    // Without a kind nothing is made, and -1 takes the slot's place.
    if (!kind)
        return -1;
    return ParticleManager::Instance()->CreateParticle(*kind, Team::NeutralFriendly, _propId, position, direction, -1,
                                                       parentEntityId);
}

} // namespace halvorn
