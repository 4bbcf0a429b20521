/*
 * Draws a picture in two stages: the world's items into a multisampled buffer, then flat shapes
 * over the resolved result. Each item is sorted by where its vertices come from, which picks the
 * program variant, the data fed beside the mesh and the culling. DrawInterface binds no frame
 * buffer itself; it relies on DrawWorld having left the resolved one bound. OpenGL state carries
 * over from draw to draw, so each draw sets the blending, culling and clipping it depends on, or
 * finds them put back by the last.
 */
#include "engine/graphics/gl/Device.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"

namespace halvorn {
namespace {

/// Pulls what lies flat on the floor in front of it: by slope, and in steps of the depth buffer.
constexpr Vec2 DecalBias{-2, -64};

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// The order decides when an item carries several: a crowd wins over quads, and quads over bones.
VertexSource SourceOf(const DrawItem& item) {
    if (item.Crowd)
        return VertexSource::Crowd;
    if (!item.Quads.empty())
        return VertexSource::Quads;
    return item.Bones.empty() ? VertexSource::Plain : VertexSource::Skinned;
}

/// Shaders write colours that are already multiplied by their alpha.
void SetBlending(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    Switch(GL_DEPTH_TEST, mode != BlendMode::Overlay);
    Switch(GL_SAMPLE_ALPHA_TO_COVERAGE, mode == BlendMode::Cutout);
    // Blended surfaces are tested against depth but leave none, so they do not hide what is drawn
    // behind them later.
    glDepthMask(mode == BlendMode::Opaque || mode == BlendMode::Cutout);
    switch (mode) {
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    // Adding alpha keeps it at 1 over an opaque surface: 0.5 + 1 is clamped to 1. Replacing it
    // would leave the picture see-through there.
    case BlendMode::Cutout: glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE); break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

void SetSides(const DrawItem& item, VertexSource source) {
    // A transform with a negative determinant mirrors the mesh and turns its triangles' winding
    // around, so culling would remove the wrong side.
    const bool mirrored = source == VertexSource::Plain && glm::determinant(glm::mat3(item.Transform)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    Switch(GL_CULL_FACE, source != VertexSource::Quads && !item.Look->IsDoubleSided());
    Switch(GL_POLYGON_OFFSET_FILL, source == VertexSource::Quads || item.Look->Blend() != BlendMode::Opaque);
}

void SetClip(const std::optional<Rect>& clip) {
    Switch(GL_SCISSOR_TEST, clip.has_value());
    if (clip) {
        // Both edges are rounded and then subtracted, so that neighbours sharing an edge neither
        // overlap nor leave a gap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
        const IVec2 min(RoundToInt(clip->Min.x), RoundToInt(clip->Min.y));
        glScissor(min.x, min.y, RoundToInt(clip->Max.x) - min.x, RoundToInt(clip->Max.y) - min.y);
    }
}

} // namespace

Device::Device() : _blank(Image({1, 1}, Pixel::From(Colors::White))) {
    // Equal depths must pass, because a fading item is drawn twice and its second pass meets the
    // depths of its first.
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(DecalBias.x, DecalBias.y);
    glGenBuffers(std::ssize(_buffers), _buffers.data());
    glGenVertexArrays(1, &_shapeArray);
    // The vertex array records the pointers together with the buffer bound at the time, so
    // DrawInterface need only refill that buffer.
    glBindVertexArray(_shapeArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[Shapes]);
    PointAttribute(Attribute::Position, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, Position));
    PointAttribute(Attribute::Uv, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, Uv));
    PointAttribute(Attribute::Tint, 4, GL_UNSIGNED_BYTE, sizeof(Vertex2D), offsetof(Vertex2D, Tint), GL_TRUE);
}

Device::~Device() {
    glDeleteVertexArrays(1, &_shapeArray);
    glDeleteBuffers(std::ssize(_buffers), _buffers.data());
}

Program* Device::ProgramFor(const Shader& shader, VertexSource source) {
    // An unusable program stays in the map too, so a broken shader is not built again at every
    // draw. Pointers into a std::map stay valid while others are added.
    Program& program = _programs.try_emplace({shader.Fingerprint(), source}, shader, source).first->second;
    return program.IsUsable() ? &program : nullptr;
}

int Device::MaximumTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void Device::DrawWorld(FrameBuffer& target, IVec2 size, int samples, const View& view, std::span<const DrawItem> items,
                       const ShaderValues& globals) {
    _resources.FreeOrphans();
    target.Begin(size, samples, view.Background);
    const Mat4 viewProjection = view.Projection * view.WorldToView;
    for (const DrawItem& item : items)
        Draw(item, viewProjection, globals);
    target.Resolve();
}

void Device::Draw(const DrawItem& item, const Mat4& viewProjection, const ShaderValues& globals) {
    const VertexSource source = SourceOf(item);
    Program* program = ProgramFor(*item.Look->GetShader(), source);
    // Binding comes before the check because it is what uploads the mesh; the count is 0 for an
    // empty mesh or one that failed to upload.
    const GLsizei indexes = _resources.Bind(source == VertexSource::Quads ? _quad : *item.Geometry);
    if (!program || indexes == 0)
        return;
    program->Use({item.Look, &globals}, _resources, _blank);
    program->SetModel(item.Transform);
    program->SetViewProjection(viewProjection);
    // Feed adds the instance attributes to the vertex array that is bound, so it has to follow the
    // mesh's Bind.
    const GLsizei instances = Feed(item, source);
    const auto draw = [&] { glDrawElementsInstanced(GL_TRIANGLES, indexes, GL_UNSIGNED_INT, nullptr, instances); };

    SetSides(item, source);
    SetBlending(item.Look->Blend());
    if (item.Look->IsFading()) {
        // Its depth goes in first, so that only the nearest surface is blended.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        draw();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // This also turns depth writing off, which the first pass may have needed.
        SetBlending(BlendMode::Transparent);
    }
    draw();

    // The same mesh may be drawn alone next, when these would point past the end of their buffer.
    for (GLuint slot = 0; source == VertexSource::Crowd && slot < sizeof(CrowdInstance) / sizeof(Vec4); ++slot)
        glDisableVertexAttribArray(Attribute::FirstInstanced + slot);
}

// Quads may leave their instance attributes enabled, since _quad is bound for nothing else and
// they are fed anew each time.
GLsizei Device::Feed(const DrawItem& item, VertexSource source) {
    switch (source) {
    case VertexSource::Quads:
        FeedInstances(std::as_bytes(item.Quads), sizeof(QuadInstance));
        return static_cast<GLsizei>(item.Quads.size());
    case VertexSource::Crowd:
        // BindFrames binds to whichever unit is active.
        glActiveTexture(GL_TEXTURE0 + Program::FramesUnit);
        _resources.BindFrames(*item.Crowd);
        FeedInstances(std::as_bytes(item.Figures), sizeof(CrowdInstance));
        return static_cast<GLsizei>(item.Figures.size());
    case VertexSource::Skinned: FeedBones(item.Bones); return 1;
    default: return 1;
    }
}

void Device::FeedInstances(std::span<const std::byte> instances, size_t stride) {
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[Instances]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(instances), instances.data(), GL_STREAM_DRAW);
    // One attribute holds four floats, so an instance is spread over consecutive slots: 64 bytes
    // would take four. Its size must be a whole number of Vec4.
    for (GLuint slot = 0; slot < stride / sizeof(Vec4); ++slot) {
        PointAttribute(Attribute::FirstInstanced + slot, 4, GL_FLOAT, stride, slot * sizeof(Vec4));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(Attribute::FirstInstanced + slot, 1);
    }
}

// Bones beyond Mesh::MaxBones are cut off by the resize, and places without a bone become zero
// matrices.
void Device::FeedBones(std::span<const Mat4> bones) {
    _boneRows.clear();
    for (const Mat4& bone : bones)
        _boneRows.emplace_back(bone);
    // A uniform block must be backed in full.
    _boneRows.resize(Mesh::MaxBones, BoneRows(Mat4(0)));
    // This also binds the buffer to the general target, which the next call fills.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _buffers[Bones]);
    glBufferData(GL_UNIFORM_BUFFER, Mesh::MaxBones * sizeof(BoneRows), _boneRows.data(), GL_STREAM_DRAW);
}

void Device::DrawInterface(const Batch2D& batch, const Shader& shader, IVec2 size) {
    Program* program = ProgramFor(shader, VertexSource::Plain);
    if (!program || batch.Runs().empty())
        return;
    glBindVertexArray(_shapeArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[Shapes]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(batch.Vertices())), batch.Vertices().data(), GL_STREAM_DRAW);
    SetBlending(BlendMode::Overlay);
    glDisable(GL_CULL_FACE);
    _brush.SetVector("_ScreenSize", Vec4(Vec2(size), 0, 0));
    for (const Batch2D::Run& run : batch.Runs()) {
        SetBrush(run.Fill);
        SetClip(run.Clip);
        // Use is repeated for each run, because SetBrush has just changed the values it passes on.
        program->Use({&_brush}, _resources, _blank);
        glDrawArrays(GL_TRIANGLES, run.FirstVertex, run.VertexCount);
    }
    // A scissor left on would also cut the next picture's clear.
    SetClip(std::nullopt);
}

// _brush is shared by all runs, so every value is written each time; one left out would carry over
// from the run before.
void Device::SetBrush(const Brush& brush) {
    _brush.SetTexture("_MainTex", brush.Map);
    _brush.SetFloat("_Hue", brush.Hue);
    _brush.SetFloat("_Saturation", brush.Saturation);
    _brush.SetColor("_AlphaTintColor", brush.Backdrop);
    _brush.SetColor("_OuterOutlineColor", brush.Outline);
    _brush.SetFloat("_OutlineWidth", brush.OutlineWidth);
}

} // namespace halvorn
