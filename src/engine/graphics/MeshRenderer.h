#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace halvorn {

/// Draws a mesh at its object's pose. In a template, "quad": true gives it the unit square.
class MeshRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;

protected:
    void Wake() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    bool _quad = false;
};

/// Draws a mesh whose vertices follow bones: each by the bone's world matrix times its bind pose, wherever the
/// renderer's own object is. The vertices of a bone that is gone, or scaled to zero, vanish.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    /// One object for each of the mesh's bind poses.
    const std::vector<Handle<SceneObject>>& Bones() const { return _bones; }
    void SetBones(std::vector<Handle<SceneObject>> bones) { _bones = std::move(bones); }

    /// The mesh as it is posed now, in world space and without bones.
    Mesh PosedMesh() const;
    /// Exact, and so as slow as PosedMesh.
    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;

private:
    void ComputeSkin(std::vector<Mat4>& skin) const;

    std::vector<Handle<SceneObject>> _bones;
    std::vector<Mat4> _skin;
};

} // namespace halvorn
