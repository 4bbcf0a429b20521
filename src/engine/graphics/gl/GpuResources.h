#pragma once

#include "engine/graphics/GpuCopy.h"
#include "engine/math/Vector.h"

#include <GLES3/gl3.h>

#include <array>
#include <vector>

namespace halvorn {

class CrowdModel;
class Mesh;
class Texture;

/// The vertex attributes, as "vertex.glsl" numbers them.
namespace Attribute {
enum : GLuint { Position, Normal, Uv, Tint, Surface, Bones, Weights, FirstInstanced };
}

/// Points an attribute of the bound vertex array into the bound buffer.
void PointAttribute(GLuint attribute, GLint count, GLenum type, size_t stride, size_t offset,
                    GLboolean normalized = GL_FALSE);

/// A bone's matrix as shaders read it: the top three rows.
struct BoneRows {
    explicit BoneRows(const Mat4& matrix) : Rows(glm::transpose(matrix)) {}

    glm::mat3x4 Rows;
};

/// The device's names for one mesh or texture. Unused names are zero.
class GpuObject {
public:
    GLuint TextureName = 0;
    GLuint VertexArray = 0;
    /// Vertices and indexes.
    std::array<GLuint, 2> Buffers{};
    GLsizei IndexCount = 0;
    /// Its owner may outlive the device, and be drawn by another.
    bool IsReleased = false;
};

/// Keeps the device's copies of meshes and textures: makes each when it is first drawn, renews it after a change, and
/// frees it once its owner is gone.
class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// Binds the vertex array and answers the number of indexes. A mesh that is not valid is logged and has none.
    GLsizei Bind(const Mesh& mesh);
    /// Binds to the active unit. On the device, colours are multiplied by their alpha.
    void Bind(const Texture& texture);
    /// Binds the baked frames to the active unit: a row a frame, three texels a bone.
    void BindFrames(const CrowdModel& model);

    void FreeOrphans();
    /// How many copies have been made so far.
    int MadeCount() const { return _madeCount; }

private:
    GpuObject& Resident(const GpuCopy& copy);
    /// Answers whether the texture must be filled.
    bool BindTexture(const GpuCopy& copy);

    std::vector<std::shared_ptr<GpuObject>> _objects;
    int _madeCount = 0;
};

} // namespace halvorn
