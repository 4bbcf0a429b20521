/*
 * Hands out, looks up and ends particles, which live in pool slots addressed by render type and
 * index. BuildPools must run before Create can give out a slot, and the kind of a new particle
 * must already be in Registry. Delete and FadeOut return no slot themselves; they set the frame or
 * the time of death. Particles refer to their parents by index into a list kept beside the pools,
 * so an index passes to a new parent only when no particle follows the old one.
 */
#include "particles/ParticleStore.h"

#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Muzzles, wheels, turbines and turrets that may be followed at once; more only cost the list a larger block.
constexpr int ExpectedParents = 256;

bool IsPool(ParticleRenderType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < ParticleRenderTypeCount;
}

} // namespace

// Braced initialisers run in the order written, so the random values are drawn as scale, alpha,
// speed, rotation and life time.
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
    _parentTransforms.reserve(ExpectedParents);
    // Create turns every request away until this is set, so it comes after the pools have their
    // size.
    _hasPools = true;
}

int ParticleStore::Create(ParticleStart start) {
    CheckNoJobRuns("Create");
    if (!_hasPools)
        return -1;
    const ParticleKind* kind = Registry.Find(start.ConfigId);
    if (!kind) {
        // The insertion succeeds only for a new id, so a kind that is requested again and again is
        // logged once.
        if (_missingIds.insert(start.ConfigId).second)
            Log::Error("Particle with config id {} of type {} was not registered before! ", start.ConfigId,
                       EnumName(start.Type));
        return -1;
    }

    // The pool follows from the registered kind, not from start.Type, and is checked before Take,
    // so that a bad type uses up no slot.
    const ParticleRenderType type = kind->Configuration->RenderType();
    if (!IsPool(type)) {
        Log::Error("Exception on creating particle");
        return -1;
    }
    ParticlePool& pool = Pool(type);
    const int index = pool.Take();
    if (index < 0)
        return -1;
    // A negative start time stands for now.
    if (start.StartTime < 0)
        start.StartTime = UpdateManager::Time();
    pool[index] = ParticleData(index, type, kind->ConfigIndex, start);
    pool[index].SetShootingAngle(kind->Configuration->MovementType());
    return index;
}

// The reserve itself stays untouched: with 512 slots held back, 513 free ones still admit a
// decorative particle, but 512 do not.
bool ParticleStore::IsFreeLowPriority(ParticleRenderType type) const {
    CheckNoJobRuns("IsFreeLowPriority");
    const int pool = static_cast<int>(type);
    return IsPool(type) && _pools[pool].FreeCount() > _settings.PriorityParticleCounts[pool];
}

ParticleData* ParticleStore::Find(ParticleRenderType type, int index) {
    CheckNoJobRuns("Find");
    if (!IsPool(type) || index < 0 || index >= Pool(type).Size())
        return nullptr;
    ParticleData& particle = Pool(type)[index];
    // A valid index may point at a dead particle, which counts as not found. If the slot has been
    // reused, the caller gets its new particle.
    return particle.IsCurrentlyActive(Clock::Frame()) ? &particle : nullptr;
}

// Returns dead particles too, so Delete checks for life itself.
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
    CheckNoJobRuns("Delete");
    ParticleData* particle = Checked(type, index);
    if (!particle)
        return;
    Pool(type).Matrices[index] = Mat4(0);
    // One that has died already must not play its kill emission a second time.
    if (particle->IsCurrentlyActive(Clock::Frame()))
        particle->KillFrame = Clock::Frame();
}

void ParticleStore::FadeOut(ParticleRenderType type, int index, float delay) {
    CheckNoJobRuns("FadeOut");
    ParticleData* particle = Checked(type, index);
    if (!particle)
        return;
    if (particle->ConfigId < 0) {
        Log::Error("Error ont fading out particle: {}", particle->ToString());
        particle->KillTime = UpdateManager::Time() + delay;
    } else if (const ParticleKind* kind = Registry.Find(particle->ConfigId)) {
        // The delay comes on top of the fade: a fade of 0.5 seconds and a delay of 1 put the death
        // 1.5 seconds from now.
        particle->KillTime = UpdateManager::Time() + kind->Configuration->FadeOutDuration() + delay;
    }
}

int ParticleStore::GetParentIndex(const SceneObject& parent) {
    CheckNoJobRuns("GetParentIndex");
    // The handle of a destroyed parent yields null and so cannot match a living one.
    if (const auto known = std::ranges::find(_parentTransforms, &parent, &Handle<const SceneObject>::Get);
        known != _parentTransforms.end())
        return static_cast<int>(known - _parentTransforms.begin());
    if (const int freed = FindFreedParent(); freed >= 0) {
        _parentTransforms[freed] = parent;
        return freed;
    }
    _parentTransforms.emplace_back(parent);
    return static_cast<int>(_parentTransforms.size()) - 1;
}

int ParticleStore::FindFreedParent() {
    const int frame = Clock::Frame();
    for (int index = 0; index < std::ssize(_parentTransforms); ++index) {
        if (_parentTransforms[index])
            continue;
        // One that died in this frame keeps its parent until its slot is free again.
        const auto follows = [&](const ParticleData& particle) {
            // With a KillFrame of 100 the particle still counts in frame 100, and the index can be
            // reused from frame 101.
            return particle.ParentTransformIndex == index && particle.KillFrame != 0 &&
                   (particle.KillFrame == ParticleData::Alive || particle.KillFrame >= frame);
        };
        if (std::ranges::none_of(_pools, [&](ParticlePool& pool) { return std::ranges::any_of(pool.Used(), follows); }))
            return index;
    }
    return -1;
}

void ParticleStore::CheckNoJobRuns(std::string_view operation) const {
    if (_jobsMayRun)
        Log::Error("ParticleStore.{} was called while the particle jobs may run", operation);
}

const SceneObject* ParticleStore::Parent(int parentIndex) const {
    // An index such as −1 gives null, just as a destroyed parent does.
    const bool isKnown = parentIndex >= 0 && parentIndex < std::ssize(_parentTransforms);
    return isKnown ? _parentTransforms[parentIndex].Get() : nullptr;
}

} // namespace halvorn
