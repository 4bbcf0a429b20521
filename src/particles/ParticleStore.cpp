#include "particles/ParticleStore.h"

#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {
namespace {

bool IsPool(ParticleRenderType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < ParticleRenderTypeCount;
}

} // namespace

ParticleStart DrawParticleStart(const ParticleConfiguration& kind, Vec3 position, Vec3 direction) {
    return {.ConfigId = kind.Id(),
            .Type = kind.Type(),
            .Position = position,
            .Scale = kind.RandomScaleInRange(),
            .Alpha = kind.RandomAlphaInRange(),
            .Direction = direction,
            .Speed = kind.RandomStartSpeedInRange(),
            .Rotation = kind.RandomRotationInRange(),
            .LifeTime = kind.RandomLifeTimeInRange()};
}

void ParticleStore::BuildPools() {
    for (int pool = 0; pool < ParticleRenderTypeCount; ++pool)
        _pools[pool].Build(_settings.MaximumParticlesPerRenderType[pool]);
    _hasPools = true;
}

int ParticleStore::Create(ParticleStart start) {
    if (!_hasPools)
        return -1;
    const ParticleKind* kind = Registry.Find(start.ConfigId);
    if (!kind) {
        if (_missingIds.insert(start.ConfigId).second)
            Log::Error("Particle with config id {} of type {} was not registered before! ", start.ConfigId,
                       EnumName(start.Type));
        return -1;
    }

    const ParticleRenderType type = kind->Configuration->RenderType();
    if (!IsPool(type)) {
        Log::Error("Exception on creating particle");
        return -1;
    }
    ParticlePool& pool = Pool(type);
    const int index = pool.Take();
    if (index < 0)
        return -1;
    if (start.StartTime < 0)
        start.StartTime = UpdateManager::Time();
    pool[index] = ParticleData(index, type, kind->ConfigIndex, start);
    pool[index].SetShootingAngle(kind->Configuration->MovementType());
    return index;
}

bool ParticleStore::IsFreeLowPriority(ParticleRenderType type) const {
    const int pool = static_cast<int>(type);
    return IsPool(type) && _pools[pool].FreeCount() > _settings.PriorityParticleCounts[pool];
}

ParticleData* ParticleStore::Find(ParticleRenderType type, int index) {
    if (!IsPool(type) || index < 0 || index >= Pool(type).Size())
        return nullptr;
    ParticleData& particle = Pool(type)[index];
    return particle.IsCurrentlyActive(Clock::Frame()) ? &particle : nullptr;
}

ParticleData* ParticleStore::Checked(ParticleRenderType type, int index) {
    if (!IsPool(type))
        Log::Error("Broken render type");
    else if (index < 0 || index >= Pool(type).Size())
        Log::Error("Broken index {}", index);
    else
        return &Pool(type)[index];
    return nullptr;
}

void ParticleStore::Delete(ParticleRenderType type, int index) {
    ParticleData* particle = Checked(type, index);
    if (!particle)
        return;
    Pool(type).Matrices[index] = Mat4(0);
    // One that has died already must not play its kill emission a second time.
    if (particle->IsCurrentlyActive(Clock::Frame()))
        particle->KillFrame = Clock::Frame();
}

void ParticleStore::FadeOut(ParticleRenderType type, int index, float delay) {
    ParticleData* particle = Checked(type, index);
    if (!particle)
        return;
    if (particle->ConfigId < 0) {
        Log::Error("Error ont fading out particle: {}", particle->ToString());
        particle->KillTime = UpdateManager::Time() + delay;
    } else if (const ParticleKind* kind = Registry.Find(particle->ConfigId)) {
        particle->KillTime = UpdateManager::Time() + kind->Configuration->FadeOutDuration() + delay;
    }
}

int ParticleStore::GetParentIndex(const SceneObject& parent) {
    auto known = std::ranges::find(_parentTransforms, &parent, &Handle<const SceneObject>::Get);
    if (known == _parentTransforms.end())
        known = _parentTransforms.emplace(known, parent);
    return static_cast<int>(known - _parentTransforms.begin());
}

const SceneObject* ParticleStore::Parent(int parentIndex) const {
    const bool isKnown = parentIndex >= 0 && parentIndex < std::ssize(_parentTransforms);
    return isKnown ? _parentTransforms[parentIndex].Get() : nullptr;
}

} // namespace halvorn
