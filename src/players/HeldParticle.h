#pragma once

namespace halvorn {

class ParticleConfiguration;

/// The slot of a particle that lasts until its robot takes it away: a bar, a shadow, the laser pointer.
class HeldParticle {
public:
    bool Exists() const { return _index >= 0; }

    /// Takes over a slot in the kind's pool; -1 is none.
    void Hold(const ParticleConfiguration& kind, int index) {
        _kind = &kind;
        _index = index;
    }

    /// Both do nothing when none is held.
    void Delete();
    void FadeOut();

private:
    const ParticleConfiguration* _kind = nullptr;
    int _index = -1;
};

} // namespace halvorn
