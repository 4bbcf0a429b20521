/*
 * Brings meshes, images and crowd frames onto the device when they are first bound, and again once
 * their copy is marked stale. A GpuCopy and the list here share ownership of each GpuObject, which
 * lets either side notice that the other has let go. Binding finds or makes the object, binds it,
 * and uploads only if the stale mark was set. FreeOrphans deletes objects whose copy is gone, and
 * a copy that outlives its object is given a new one at the next bind.
 */
#include "engine/graphics/gl/GpuResources.h"

#include "engine/base/Log.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

namespace halvorn {
namespace {

// One vertex as it lies in the buffer. Upload takes the attribute offsets from this struct, so a
// new member needs a matching PointAttribute there.
struct PackedVertex {
    Vec3 Position{};
    Vec3 Normal{};
    Vec2 Uv{};
    Pixel Tint;
    Pixel Shares;
    std::array<std::uint8_t, 4> Bones;
    Vec4 Weights{};
};

// An empty list means the mesh lacks that property; a list with entries must have one for every
// index.
template <class T>
T At(const std::vector<T>& list, size_t index, T missing) {
    return list.empty() ? missing : list[index];
}

PackedVertex Pack(const Mesh& mesh, size_t index) {
    const Surface surface = At(mesh.Surfaces, index, {});
    const BoneWeight skin = At(mesh.BoneWeights, index, BoneWeight::Rigid(0));
    // Bones and Weights are not listed and so start at zero, which leaves unused places with no
    // weight.
    PackedVertex vertex{mesh.Positions[index], At(mesh.Normals, index, Axis::Up), At(mesh.Uvs, index, {}),
                        Pixel::From(At(mesh.Colors, index, Colors::White)),
                        Pixel::From({surface.Glow, surface.Accent, surface.Gloss})};
    // The shader stops at the first empty place.
    int used = 0;
    // Moves the weights in use to the front, with their bones: 0.7, 0, 0.3, 0 becomes 0.7, 0.3, 0,
    // 0. A bone's index must fit in a byte.
    for (size_t i = 0; i < skin.Bones.size(); ++i) {
        if (skin.Weights[i] > 0) {
            vertex.Bones[used] = static_cast<std::uint8_t>(skin.Bones[i]);
            vertex.Weights[used++] = skin.Weights[i];
        }
    }
    return vertex;
}

void Upload(const Mesh& mesh, GpuObject& object) {
    mesh.Validate();
    std::vector<PackedVertex> vertices;
    vertices.reserve(mesh.Positions.size());
    for (size_t i = 0; i < mesh.Positions.size(); ++i)
        vertices.push_back(Pack(mesh, i));
    glBindBuffer(GL_ARRAY_BUFFER, object.Buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(vertices))), vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so the object's own array must already be bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.Buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(mesh.Triangles))), mesh.Triangles.data(),
                 GL_STATIC_DRAW);

    constexpr size_t Stride = sizeof(PackedVertex);
    PointAttribute(Attribute::Position, 3, GL_FLOAT, Stride, offsetof(PackedVertex, Position));
    PointAttribute(Attribute::Normal, 3, GL_FLOAT, Stride, offsetof(PackedVertex, Normal));
    PointAttribute(Attribute::Uv, 2, GL_FLOAT, Stride, offsetof(PackedVertex, Uv));
    PointAttribute(Attribute::Tint, 4, GL_UNSIGNED_BYTE, Stride, offsetof(PackedVertex, Tint), GL_TRUE);
    PointAttribute(Attribute::Surface, 3, GL_UNSIGNED_BYTE, Stride, offsetof(PackedVertex, Shares), GL_TRUE);
    // Not normalised, unlike the colours: byte 7 arrives as 7.0, an index, and not as 7/255.
    PointAttribute(Attribute::Bones, 4, GL_UNSIGNED_BYTE, Stride, offsetof(PackedVertex, Bones));
    PointAttribute(Attribute::Weights, 4, GL_FLOAT, Stride, offsetof(PackedVertex, Weights));
    object.IndexCount = static_cast<GLsizei>(mesh.Triangles.size());
}

void SetSampling(TextureFilter filter, TextureWrap wrap) {
    // Smaller copies play no part in enlarging, so Mipmapped enlarges like Bilinear.
    const GLint closeUp = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, closeUp);
    // OpenGL's default here expects mipmaps, and a texture without them would count as incomplete,
    // so this is set for every filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : closeUp);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Upload(const Image& image) {
    const bool hasColor = image.Format() == PixelFormat::Rgba;
    // Works on a copy, because the image itself keeps straight alpha.
    std::vector<std::uint8_t> bytes(image.Bytes().begin(), image.Bytes().end());
    for (size_t pixel = 0; hasColor && pixel < bytes.size(); pixel += 4)
        for (size_t channel = pixel; channel < pixel + 3; ++channel)
            bytes[channel] = static_cast<std::uint8_t>((bytes[channel] * bytes[pixel + 3] + 127) / 255);
    // Rows of one-byte pixels need not fill whole groups of four: with the default alignment, a
    // row of 5 would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, hasColor ? GL_RGBA8 : GL_R8, image.Width(), image.Height(), 0,
                 hasColor ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    // A single channel is spread over red, green and blue. In the Alpha format it also serves as
    // alpha, giving white already multiplied by it; otherwise a missing alpha reads as 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, hasColor ? GL_GREEN : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, hasColor ? GL_BLUE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, image.Format() == PixelFormat::Alpha ? GL_RED : GL_ALPHA);
}

// OpenGL ignores names that are 0, so this serves meshes and textures alike. The mark tells a copy
// still pointing here to ask for a new object.
void Release(GpuObject& object) {
    glDeleteTextures(1, &object.TextureName);
    glDeleteVertexArrays(1, &object.VertexArray);
    glDeleteBuffers(std::ssize(object.Buffers), object.Buffers.data());
    object = {.IsReleased = true};
}

} // namespace

void PointAttribute(GLuint attribute, GLint count, GLenum type, size_t stride, size_t offset, GLboolean normalized) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, normalized, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
}

GpuResources::~GpuResources() {
    for (const auto& object : _objects)
        Release(*object);
}

GpuObject& GpuResources::Resident(const GpuCopy& copy) {
    if (!copy.Resident || copy.Resident->IsReleased) {
        copy.Resident = _objects.emplace_back(std::make_shared<GpuObject>());
        // A new object is empty, so the data must be uploaded even if it has not changed.
        copy.IsStale = true;
        ++_madeCount;
    }
    return *copy.Resident;
}

GLsizei GpuResources::Bind(const Mesh& mesh) {
    GpuObject& object = Resident(mesh.Gpu());
    // Resident makes the same kind of object for meshes and textures, so each bind creates the
    // names it needs.
    if (!object.VertexArray) {
        glGenVertexArrays(1, &object.VertexArray);
        glGenBuffers(std::ssize(object.Buffers), object.Buffers.data());
    }
    glBindVertexArray(object.VertexArray);
    // The mark is cleared before the upload, so a mesh that fails is logged once and not at every
    // draw. Its count of 0 keeps it from being drawn until it is marked stale again.
    if (std::exchange(mesh.Gpu().IsStale, false)) {
        try {
            Upload(mesh, object);
        } catch (...) {
            object.IndexCount = 0;
            Log::CurrentException("drawing a mesh");
        }
    }
    return object.IndexCount;
}

// Leaves the texture bound to the active unit. True means the caller must fill it now, as the mark
// is already cleared.
bool GpuResources::BindTexture(const GpuCopy& copy) {
    GpuObject& object = Resident(copy);
    if (!object.TextureName)
        glGenTextures(1, &object.TextureName);
    glBindTexture(GL_TEXTURE_2D, object.TextureName);
    return std::exchange(copy.IsStale, false);
}

void GpuResources::Bind(const Texture& texture) {
    if (!BindTexture(texture.Gpu()))
        return;
    Upload(texture.Pixels());
    SetSampling(texture.Filter(), texture.Wrap());
    // The smaller copies are made from the pixels just uploaded, so they have to be made again
    // after each change.
    if (texture.Filter() == TextureFilter::Mipmapped && !texture.Pixels().IsEmpty())
        glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuResources::BindFrames(const CrowdModel& model) {
    if (!BindTexture(model.Gpu()))
        return;
    // Each frame is one row of texels and each bone takes three of them: 20 bones over 30 frames
    // make a texture of 60 by 30.
    std::vector<BoneRows> rows(model.Frames().begin(), model.Frames().end());
    // Half floats can be filtered, so one fetch already blends two frames.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, model.BoneCount() * 3, model.FrameCount(), 0, GL_RGBA, GL_FLOAT,
                 rows.data());
    // Clamping keeps the last frame from blending into the first.
    SetSampling(TextureFilter::Bilinear, TextureWrap::Clamp);
}

void GpuResources::FreeOrphans() {
    // A count of 1 means that this list is the last owner. Release sets the mark that the return
    // then reads, so the object leaves the list in the same pass.
    std::erase_if(_objects, [](const std::shared_ptr<GpuObject>& object) {
        if (object.use_count() == 1)
            Release(*object);
        return object->IsReleased;
    });
}

} // namespace halvorn
