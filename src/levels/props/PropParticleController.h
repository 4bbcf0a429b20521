#pragma once

#include <string>
#include <vector>

#include "core/utils/FloatRange.h"
#include "engine/scene/Component.h"

namespace halvorn {

class Fields;
class ParticleConfiguration;

/// Where and how a prop gives off one kind of particle.
struct PropEmission {
    ParticleConfiguration* Config = nullptr;
    Vec3 Offset{};    ///< In the prop's own space.
    Vec3 Direction{}; ///< In the world's.
    float SpawnRadius = 0;

    void Describe(Fields& fields);
};

/// An emission that repeats for as long as its prop is in view.
struct PropEmitter : PropEmission {
    FloatRange Interval{1, 1}; ///< Seconds.

    void Describe(Fields& fields);
};

/// Gives off a prop's ambient particles: smoke, sparks, glints. PropsManager enables it while the prop is in view.
class PropParticleController : public Component {
public:
    struct Settings {
        /// Their kinds must be among those that the particle manager preloads.
        std::vector<PropEmitter> Emitters;
        /// The name of the object that marks the prop's centre; empty for the prop itself.
        std::string Center;

        void Describe(Fields& fields);
    };

    explicit PropParticleController(const Settings& settings);

    SceneObject& Center() const;

    /// How far it has been opened, if it can be; 1 and more is open.
    float Progress() const { return _progress; }

    /// The slot of the prop's entity.
    int PropId() const { return _propId; }
    void SetPropId(int propId) { _propId = propId; }

    /// The index of the prop's kind.
    int Prototyp() const { return _prototyp; }
    void SetPrototyp(int prototyp) { _prototyp = prototyp; }

protected:
    void Wake() override;
    void LateUpdate() override;

    /// Makes one particle of an emission.
    void Emit(const PropEmission& emission) const;

    /// Makes one harmless particle that belongs to this prop, and returns its slot.
    int CreateParticle(const ParticleConfiguration* kind, Vec3 position, Vec3 direction,
                       int parentEntityId = IntMin) const;

    float _progress = 0;

private:
    const Settings& _settings;
    Handle<SceneObject> _center;
    int _propId = 0;
    int _prototyp = 0;
    std::vector<float> _nextSpawnTimes;
};

} // namespace halvorn
