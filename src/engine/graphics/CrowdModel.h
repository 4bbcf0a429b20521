#pragma once

#include "engine/graphics/GpuCopy.h"
#include "engine/math/Vector.h"

#include <functional>
#include <span>
#include <vector>

namespace halvorn {

class Asset;
class Mesh;

/// A skinned mesh with its animation clips baked into frames, so that the graphics device can animate a whole crowd
/// of it. A clip is known by the asset that it was baked from.
class CrowdModel {
public:
    static constexpr float FramesPerSecond = 30;

    struct Clip {
        const Asset* Source = nullptr;
        /// In seconds.
        float Length = 0;
        /// A clip that does not loop holds its last frame.
        bool Loops = true;
        /// The frames are spread evenly from time 0 to the length, both included.
        int FirstFrame = 0;
        int FrameCount = 1;
    };

    /// Writes, for a time in seconds, each bone's matrix in the model's space times its bind pose.
    using PoseSampler = std::function<void(float time, std::span<Mat4> skin)>;

    /// Frame 0 is the mesh as it stands, which a figure shows until it is given a clip. The mesh needs no bones.
    explicit CrowdModel(std::shared_ptr<const Mesh> mesh);

    /// Bakes a clip, unless it is there already.
    void AddClip(const Asset* source, float length, bool loops, const PoseSampler& sample);
    /// The index of a clip, or -1.
    int FindClip(const Asset* source) const;
    const std::vector<Clip>& Clips() const { return _clips; }
    /// The place among all frames, with a fraction, that a clip shows at a time.
    float FrameAt(int clip, float time) const;

    const Mesh& Geometry() const { return *_mesh; }
    int BoneCount() const { return _boneCount; }
    int FrameCount() const { return static_cast<int>(_frames.size()) / _boneCount; }
    /// The bones' matrices, frame after frame.
    std::span<const Mat4> Frames() const { return _frames; }
    const GpuCopy& Gpu() const { return _gpu; }

private:
    std::shared_ptr<const Mesh> _mesh;
    int _boneCount;
    std::vector<Clip> _clips;
    std::vector<Mat4> _frames;
    GpuCopy _gpu;
};

} // namespace halvorn
