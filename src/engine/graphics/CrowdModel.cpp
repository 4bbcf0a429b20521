/*
 * Bakes animation clips into one flat array of bone matrices and turns a clip's time into a place
 * in it. AddClip appends a clip's frames; FindClip gives the index that FrameAt expects, and
 * FrameAt does not check it.
 */
#include "engine/graphics/CrowdModel.h"

#include "engine/graphics/Mesh.h"

#include <algorithm>

namespace halvorn {

CrowdModel::CrowdModel(std::shared_ptr<const Mesh> mesh)
    : _mesh(std::move(mesh)), _boneCount(std::max(static_cast<int>(_mesh->BindPoses.size()), 1)),
      _frames(_boneCount, Mat4(1)) {}

void CrowdModel::AddClip(const Asset* source, float length, bool loops, const PoseSampler& sample) {
    if (FindClip(source) >= 0)
        return;
    const int steps = std::max(CeilToInt(length * FramesPerSecond), 1);
    // FrameCount is read before the array grows, so it is the new clip's first frame. As the first
    // clip, one second gets 30 steps and 31 frames, 1 to 31; FrameAt for 0.5 then gives 1 + 0.5 *
    // 30 = 16.
    _clips.push_back({source, std::max(length, 0.f), loops, FrameCount(), steps + 1});
    for (int frame = 0; frame <= steps; ++frame) {
        _frames.resize(_frames.size() + _boneCount, Mat4(1));
        sample(length * static_cast<float>(frame) / static_cast<float>(steps), std::span(_frames).last(_boneCount));
    }
    _gpu.IsStale = true;
}

int CrowdModel::FindClip(const Asset* source) const {
    const auto found = std::ranges::find(_clips, source, &Clip::Source);
    return found == _clips.end() || !source ? -1 : static_cast<int>(found - _clips.begin());
}

float CrowdModel::FrameAt(int clipIndex, float time) const {
    const Clip& clip = _clips[clipIndex];
    return static_cast<float>(clip.FirstFrame) +
           InverseLerp(0, clip.Length, time) * static_cast<float>(clip.FrameCount - 1);
}

} // namespace halvorn
