#pragma once

#include "engine/graphics/Batch2D.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/View.h"
#include "engine/graphics/gl/FrameBuffer.h"
#include "engine/graphics/gl/GpuResources.h"
#include "engine/graphics/gl/Program.h"

#include <map>

namespace halvorn {

/// Turns draw items and flat shapes into OpenGL calls. It needs a current context for as long as it lives.
class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Starts a picture with the items, in the order given.
    void DrawWorld(FrameBuffer& target, IVec2 size, int samples, const View& view, std::span<const DrawItem> items,
                   const ShaderValues& globals);
    /// Adds flat shapes to the picture that was started last.
    void DrawInterface(const Batch2D& batch, const Shader& shader, IVec2 size);

    GpuResources& Resources() { return _resources; }
    static int MaximumTextureSize();
    /// How many meshes, textures and programs it has made so far.
    int ObjectsMade() const { return _resources.MadeCount() + static_cast<int>(_programs.size()); }

    /// Two targets, so that taking a picture does not make the screen's buffers change size.
    FrameBuffer Screen;
    FrameBuffer Offscreen;

private:
    enum Buffer { Instances, Bones, Shapes };

    /// Null for a shader that does not compile.
    Program* ProgramFor(const Shader& shader, VertexSource source);
    void Draw(const DrawItem& item, const Mat4& viewProjection, const ShaderValues& globals);
    /// Feeds the vertex stage what it needs besides the mesh, and answers the number of instances.
    GLsizei Feed(const DrawItem& item, VertexSource source);
    void FeedInstances(std::span<const std::byte> instances, size_t stride);
    void FeedBones(std::span<const Mat4> bones);
    void SetBrush(const Brush& brush);

    GpuResources _resources;
    std::map<std::pair<std::uint64_t, VertexSource>, Program> _programs;
    Texture _blank;
    Mesh _quad = Mesh::Quad();
    std::array<GLuint, 3> _buffers{};
    GLuint _shapeArray = 0;
    std::vector<BoneRows> _boneRows;
    ShaderValues _brush;
};

} // namespace halvorn
