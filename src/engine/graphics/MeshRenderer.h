#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace halvorn {

class Fields;

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    /// The mesh as it is posed now, in world space and without bones.
    virtual Mesh PosedMesh() const;
    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;
    void UploadAhead() const override;

private:
    std::shared_ptr<const Mesh> _mesh;
};

/// The centred unit square in xy, facing -z, for templates: a blob shadow, a glow, the menu's floor.
class SquareRenderer : public MeshRenderer {
public:
    struct Settings {
        const Material* Look = nullptr;

        void Describe(Fields& fields);
    };

    explicit SquareRenderer(const Settings& settings);
};

/// Draws a mesh whose vertices follow bones: each by the bone's world matrix times its bind pose, wherever the
/// renderer's own object is. The vertices of a bone that is gone, or scaled to zero, vanish.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    /// One object for each of the mesh's bind poses.
    const std::vector<Handle<SceneObject>>& Bones() const { return _bones; }
    void SetBones(std::vector<Handle<SceneObject>> bones);

    /// False while the mesh has no weights or the renderer no bones; it is then drawn at the object's pose.
    bool IsSkinned() const;

    Mesh PosedMesh() const override;
    /// Exact, and so as slow as PosedMesh.
    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;

private:
    void ComputeSkin(std::vector<Mat4>& skin) const;

    std::vector<Handle<SceneObject>> _bones;
    std::vector<Mat4> _skin;
};

} // namespace halvorn
