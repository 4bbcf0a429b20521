/*
 * Keeps a crowd's figures in parallel arrays, where one index means the same figure in each, and
 * packs the visible ones into a single draw item. Callers write matrices and effects in place;
 * Update moves the animators on, and Prepare samples them. Initialize must come first: until then
 * there is no model and Prepare draws nothing.
 */
#include "engine/graphics/CrowdRenderer.h"

#include "engine/base/Clock.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mesh.h"

namespace halvorn {
namespace {

bool IsShown(const Mat4& transform) {
    return transform[0] != Vec4(0) && transform[1] != Vec4(0) && transform[2] != Vec4(0);
}

/// A box that holds the figure in any pose: limbs swing out, and a body falls over.
Bounds Reach(const Bounds& resting) {
    // Half the box's diagonal on every side: a box of 2 by 2 by 1 has a diagonal of 3 and grows by
    // 1.5 each way.
    const Vec3 margin(Length(resting.Size()) / 2);
    return {resting.Min - margin, resting.Max + margin};
}

} // namespace

void CrowdRenderer::Initialize(std::shared_ptr<const CrowdModel> model, int capacity) {
    _model = std::move(model);
    // A zero matrix fails IsShown, so each figure stays hidden until its matrix is written.
    _transforms.assign(capacity, Mat4(0));
    _effects.assign(capacity, {});
    _animators.assign(capacity, CrowdAnimator(*_model));
    _instances.reserve(capacity);
}

void CrowdRenderer::Update() {
    if (Graphics::Instance()->CrowdsPaused())
        return;
    for (size_t i = 0; i < _animators.size(); ++i) {
        if (IsShown(_transforms[i]))
            _animators[i].Advance(Clock::Delta());
        else
            _animators[i].SkipNextTransition();
    }
}

Bounds CrowdRenderer::WorldBounds() const {
    Bounds all;
    for (const Mat4& transform : _transforms)
        if (IsShown(transform))
            all.Include(_model->Geometry().LocalBounds().Transformed(transform));
    return all;
}

void CrowdRenderer::UploadAhead() const {
    if (_model)
        Graphics::Instance()->Upload(*_model);
}

std::optional<DrawItem> CrowdRenderer::Prepare(const View& view) {
    if (!_model)
        return std::nullopt;
    const Bounds reach = Reach(_model->Geometry().LocalBounds());
    // The draw item points into this list, so it holds only until the next Prepare; clearing keeps
    // the memory for reuse.
    _instances.clear();
    for (size_t i = 0; i < _transforms.size(); ++i) {
        if (!IsShown(_transforms[i]) || !view.MaySee(reach, _transforms[i]))
            continue;
        const CrowdEffects& effects = _effects[i];
        CrowdInstance figure{.Transform = _transforms[i],
                             .Effects = {effects.Hit, effects.Freeze, effects.Dissolve, 0}};
        _animators[i].Sample(figure.Frames, figure.Weights);
        _instances.push_back(figure);
    }
    if (_instances.empty())
        return std::nullopt;
    return DrawItem{
        .Geometry = &_model->Geometry(), .Look = SharedMaterial(), .Crowd = _model.get(), .Figures = _instances};
}

} // namespace halvorn
