#pragma once

#include "engine/routines/Routine.h"
#include "particles/drawing/ParticleAtlas.h"

namespace halvorn {

class QuadRenderer;
class ParticleStore;
class SceneObject;

/// Makes the pools drawable: it gives each a renderer, and bakes the images of the registered kinds into its atlas,
/// one pool at a time.
class AtlasBaker : public Object {
public:
    AtlasBaker(const ParticleSettings& settings, ParticleStore& store);

    /// Adds a renderer for each pool below this object. They stay off until their atlas is baked.
    void CreateRenderers(SceneObject& parent);
    /// Prepares every registered kind that has an image, and starts baking.
    void Prepare();
    bool IsBaking() const { return _isBaking; }
    /// Lowers the resolution by one step and bakes again; during a load, by having that start over.
    void OnLowMemory();

private:
    void AddImages();
    Routine BakeAll();
    void Bake(int pool);

    const ParticleSettings& _settings;
    ParticleStore& _store;
    /// Both by pool.
    std::vector<ParticleAtlas> _atlases;
    std::vector<QuadRenderer*> _renderers;
    bool _isBaking = false;
};

} // namespace halvorn
