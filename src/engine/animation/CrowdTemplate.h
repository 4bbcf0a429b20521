#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class AnimationClip;
class CrowdModel;
class Material;
class Model;

/// What a CrowdRenderer needs to draw one kind of figure: a model, its material, and its clips baked into frames.
class CrowdTemplate : public Asset {
public:
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

    const Model& Figure() const { return *_model; }
    const Material* SharedMaterial() const { return _material; }
    std::span<const AnimationClip* const> Clips() const { return _clips; }
    /// Whether the figure has every bone that a clip moves.
    bool CanPlay(const AnimationClip& clip) const;

    /// Bakes the template's own clips and any others that the figure is going to play. Null entries are skipped.
    std::shared_ptr<CrowdModel> Bake(std::span<const AnimationClip* const> moreClips = {}) const;

private:
    const Model* _model = nullptr;
    /// "materials/crowd" unless another is named.
    const Material* _material = nullptr;
    std::vector<const AnimationClip*> _clips;
};

} // namespace halvorn
