#pragma once

#include "data/particles/ParticleConfigurationData.h"

#include <deque>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace halvorn {

class ParticleEmissionConfiguration;

/// A registered kind, with what the scene's preparation adds to it.
struct ParticleKind {
    ParticleConfiguration* Configuration = nullptr;
    /// The place of its snapshot; −1 for a kind that came too late or has no image.
    int ConfigIndex = -1;
    /// Its entry in its pool's atlas, and the size there of one frame of its sheet.
    Vec4 AtlasEntry{0};
    Vec2 FrameSize{0};
};

/// The kinds of particle that a scene uses. It only grows, and the first kind registered under an id stays.
class ParticleRegistry {
public:
    /// Also registers the kinds of its emissions, and the form a foe fires.
    void Register(ParticleConfiguration& configuration);
    /// Null is ignored.
    void Register(const ParticleEmissionConfiguration* emission);

    /// Null for an id that is not registered.
    const ParticleKind* Find(int id) const;
    /// The same, without a search when the configuration index is not −1.
    const ParticleKind* Find(int id, int configIndex) const {
        return configIndex >= 0 ? _prepared[configIndex] : Find(id);
    }
    /// In the order they were registered.
    std::deque<ParticleKind>& Kinds() { return _kinds; }

    /// Gives a kind its configuration index and its snapshot, unless it has them.
    void Prepare(ParticleKind& kind);
    std::span<const ParticleConfigurationData> Snapshots() const { return _snapshots; }

private:
    std::deque<ParticleKind> _kinds;
    std::unordered_map<int, ParticleKind*> _byId;
    std::unordered_set<const ParticleEmissionConfiguration*> _emissions;
    /// Both by configuration index.
    std::vector<const ParticleKind*> _prepared;
    std::vector<ParticleConfigurationData> _snapshots;
};

} // namespace halvorn
