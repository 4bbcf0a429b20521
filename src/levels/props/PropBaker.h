#pragma once

#include <map>
#include <memory>
#include <span>

#include "engine/assets/Asset.h"
#include "engine/graphics/MeshSimplifier.h"
#include "engine/math/Rotation.h"

namespace halvorn {

class Material;
class MeshRenderer;
class SceneObject;

/// How props are reduced when the player has turned their quality down.
struct PropsSettings : Asset {
    /// A face is kept when the cosine between its normal and the camera's forward is at most this.
    float Dot = -0.1f;
    SimplifyOptions Reduction;
    /// Also asked of the reduction, which cannot honour them: the simplifier has no rule that keeps a mesh symmetric,
    /// and no weights for single vertices that a detail map could give. They are read, and change nothing.
    bool ProtectSymmetry = false;
    bool UseDetailMap = false;

    void Describe(Fields& fields) override;
};

/// Makes props cheap to draw: one mesh for each prop or group, with fewer triangles at low quality.
class PropBaker {
public:
    /// The render layer of baked props.
    static constexpr int PropLayer = 8;

    explicit PropBaker(const PropsSettings& settings) : _settings(settings) {}

    /// Replaces a prop's renderers by one, and returns it; null when the prop shows nothing. Moving parts go on moving.
    /// Below `quality` 1 a still prop also loses detail, and the faces that a camera looking along `viewDirection`
    /// never sees.
    MeshRenderer* Bake(SceneObject& prop, float quality, Vec3 viewDirection) const;

    /// Merges baked props into the renderer of `baker`, which is given one if it has none.
    static MeshRenderer& Merge(std::span<MeshRenderer* const> props, SceneObject& baker);

    /// Lets a renderer's material read the level's heights, if it wants them. Such copies are shared.
    void UseFloorMappedMaterial(MeshRenderer& renderer);

private:
    Mesh Reduce(const Mesh& mesh, float quality, Vec3 localViewDirection) const;

    const PropsSettings& _settings;
    std::map<const Material*, std::shared_ptr<Material>> _materials;
};

} // namespace halvorn
