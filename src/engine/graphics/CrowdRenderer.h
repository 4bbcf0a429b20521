#pragma once

#include "engine/graphics/CrowdAnimator.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace halvorn {

/// What the shader shows on a figure; each is 0 to 1.
struct CrowdEffects {
    float Hit = 0;
    float Freeze = 0;
    float Dissolve = 0;
};

/// Draws every figure of one kind in one call. Each has a world matrix, an animator and effects; a figure scaled to
/// zero on any axis is left out. The animators run in engine time, except while Graphics::CrowdsPaused is set.
class CrowdRenderer : public Renderer {
public:
    CrowdRenderer() : Renderer(UpdateStage::Animation) {}

    /// Makes room for so many figures, all hidden.
    void Initialize(std::shared_ptr<const CrowdModel> model, int capacity);

    int Capacity() const { return static_cast<int>(_transforms.size()); }
    /// The figures' matrices, to write in place.
    std::span<Mat4> Transforms() { return _transforms; }
    std::span<CrowdEffects> Effects() { return _effects; }
    std::span<CrowdAnimator> Animators() { return _animators; }

    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;
    void UploadAhead() const override;

protected:
    void Update() override;

private:
    std::shared_ptr<const CrowdModel> _model;
    std::vector<Mat4> _transforms;
    std::vector<CrowdEffects> _effects;
    std::vector<CrowdAnimator> _animators;
    std::vector<CrowdInstance> _instances;
};

} // namespace halvorn
