/*
 * Checks that a model can play its clips and bakes them into frames for drawing a crowd, with a
 * ClipFitting of its own for each clip.
 */
#include "engine/animation/CrowdTemplate.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipFitting.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/Material.h"
#include "engine/models/Model.h"

namespace halvorn {

void CrowdTemplate::Describe(Fields& fields) {
    // The default is set first, so that a material named in the data can replace it.
    _material = AssetCatalog::Instance()->Find<Material>("materials/crowd");
    FIELD(_model).Required();
    FIELD(_material);
    FIELD(_clips).NoGaps();
}

void CrowdTemplate::Finish(AssetProblems& problems) {
    for (const AnimationClip* clip : _clips) {
        if (!CanPlay(*clip)) {
            problems.Add("clips", fmt::format("'{}' moves a bone that the model lacks", clip->AssetName()));
        }
    }
}

bool CrowdTemplate::CanPlay(const AnimationClip& clip) const {
    return ClipFitting(clip, _model->Bones()).IsComplete();
}

std::shared_ptr<CrowdModel> CrowdTemplate::Bake(std::span<const AnimationClip* const> moreClips) const {
    auto baked = std::make_shared<CrowdModel>(_model->SharedMesh());
    for (const auto clips : {Clips(), moreClips}) {
        for (const AnimationClip* clip : clips) {
            if (!clip) {
                continue;
            }
            ClipFitting fitting(*clip, _model->Bones());
            // The lambda borrows the fitting, which ends with this round of the loop, so AddClip
            // has to finish calling it before it returns. It turns seconds into a phase: 1.5 s of
            // a 2 s clip is 0.75.
            baked->AddClip(clip, clip->Length(), clip->IsLooping(),
                           [&](float time, std::span<Mat4> skin) { fitting.Skin(time / clip->Length(), skin); });
        }
    }
    return baked;
}

} // namespace halvorn
