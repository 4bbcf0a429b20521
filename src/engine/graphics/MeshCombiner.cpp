#include "engine/graphics/MeshCombiner.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::array<ShaderProperty, 2> AtlasedMaps{"_AlbedoMap", "_MaskMap"};

/// Packs the textures of several materials into one atlas for each of the atlased maps, all laid out alike.
class AtlasBuilder {
public:
    /// The area of a material's textures. Materials with the same textures share one; a missing texture is white.
    size_t Add(const Material* material) {
        Maps maps{};
        for (size_t i = 0; i < maps.size() && material; ++i)
            maps[i] = material->GetTexture(AtlasedMaps[i]).get();
        const auto index = static_cast<size_t>(std::ranges::find(_maps, maps) - _maps.begin());
        if (index == _maps.size()) {
            IVec2 size(1);
            for (const Texture* map : maps)
                size = map ? glm::max(size, map->Size()) : size;
            _maps.push_back(maps);
            _areas.push_back({.w = size.x + 2 * Gutter, .h = size.y + 2 * Gutter});
        }
        return index;
    }

    void Pack() {
        for (bool fits = false; !fits;) {
            _side *= 2;
            std::vector<stbrp_node> nodes(_side);
            stbrp_context packer;
            stbrp_init_target(&packer, _side, _side, nodes.data(), _side);
            fits = stbrp_pack_rects(&packer, _areas.data(), static_cast<int>(_areas.size())) != 0;
        }
    }

    Vec2 ToAtlas(size_t area, Vec2 uv) const {
        return (Vec2(Corner(area) + Gutter) + glm::clamp(uv, 0.f, 1.f) * Vec2(InnerSize(area))) /
               static_cast<float>(_side);
    }

    std::shared_ptr<Texture> Paint(size_t map) const {
        Image atlas(IVec2(_side), Pixel::From(Colors::White));
        for (size_t area = 0; area < _areas.size(); ++area)
            if (const Texture* source = _maps[area][map])
                atlas.Paste(source->Paint(InnerSize(area)).Cropped(IVec2(-Gutter), InnerSize(area) + 2 * Gutter),
                            Corner(area));
        return std::make_shared<Texture>(std::move(atlas));
    }

private:
    using Maps = std::array<const Texture*, AtlasedMaps.size()>;

    /// Edge pixels are repeated this far, so that filtering never reaches a neighbour.
    static constexpr int Gutter = 2;

    IVec2 Corner(size_t area) const { return {_areas[area].x, _areas[area].y}; }
    IVec2 InnerSize(size_t area) const { return IVec2(_areas[area].w, _areas[area].h) - 2 * Gutter; }

    std::vector<Maps> _maps;
    std::vector<stbrp_rect> _areas;
    int _side = 4;
};

void BakeTint(Mesh& mesh, const Material* material) {
    if (!material || !material->Find("_Color") || material->GetColor("_Color") == Colors::White)
        return;
    mesh.Colors.resize(mesh.Positions.size(), Colors::White);
    for (Color& color : mesh.Colors)
        color = color * material->GetColor("_Color");
}

/// The index of a bone with this bind pose in the result, which gains it if need be.
int BoneIndex(CombinedMesh& result, const Handle<SceneObject>& bone, const Mat4& bindPose) {
    std::vector<Mat4>& bindPoses = result.Geometry->BindPoses;
    for (size_t i = 0; i < bindPoses.size(); ++i)
        if (result.Bones[i] == bone && bindPoses[i] == bindPose)
            return static_cast<int>(i);
    result.Bones.push_back(bone);
    bindPoses.push_back(bindPose);
    return static_cast<int>(bindPoses.size()) - 1;
}

/// A source's mesh, with weights on the bones of the result. Only bones that move a vertex are added to those.
Mesh Rebound(const MeshRenderer& source, CombinedMesh& result) {
    Mesh part = *source.SharedMesh();
    part.Validate();
    const std::vector<Mat4> bindPoses = std::exchange(part.BindPoses, {});
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&source);
    if (!skinned || !skinned->IsSkinned()) {
        // Skinning cannot turn triangles over, so a mirrored part is turned over here and again by its bind pose.
        const bool isMirrored = glm::determinant(glm::mat3(source.Owner().WorldMatrix())) < 0;
        const Mat4 mirror = ComposeMatrix({}, NoRotation, {isMirrored ? -1 : 1, 1, 1});
        part.Transform(mirror);
        part.BoneWeights.assign(part.Positions.size(), BoneWeight::Rigid(BoneIndex(result, source.Owner(), mirror)));
        return part;
    }
    std::vector<Handle<SceneObject>> bones = skinned->Bones();
    bones.resize(bindPoses.size());
    for (BoneWeight& weight : part.BoneWeights)
        for (size_t i = 0; i < weight.Bones.size(); ++i)
            weight.Bones[i] =
                weight.Weights[i] > 0 ? BoneIndex(result, bones[weight.Bones[i]], bindPoses[weight.Bones[i]]) : 0;
    return part;
}

} // namespace

Mesh CombineMeshes(std::span<MeshRenderer* const> sources, const Mat4& worldToResult) {
    Mesh combined;
    for (const MeshRenderer* source : sources) {
        Mesh part = source->PosedMesh();
        BakeTint(part, source->SharedMaterial());
        combined.Append(part);
    }
    combined.Transform(worldToResult);
    return combined;
}

CombinedMesh CombineSkinned(std::span<MeshRenderer* const> sources, const Material& material) {
    AtlasBuilder atlas;
    for (const MeshRenderer* source : sources)
        atlas.Add(source->SharedMaterial());
    atlas.Pack();

    CombinedMesh result{.Geometry = std::make_shared<Mesh>(), .Look = material.Copy()};
    for (const MeshRenderer* source : sources) {
        if (!source->SharedMesh())
            continue;
        Mesh part = Rebound(*source, result);
        BakeTint(part, source->SharedMaterial());
        const size_t area = atlas.Add(source->SharedMaterial());
        part.Uvs.resize(part.Positions.size(), Vec2(0));
        for (Vec2& uv : part.Uvs)
            uv = atlas.ToAtlas(area, uv);
        result.Geometry->Append(part);
    }
    result.Geometry->Validate();
    for (size_t map = 0; map < AtlasedMaps.size(); ++map)
        result.Look->SetTexture(AtlasedMaps[map], atlas.Paint(map));
    return result;
}

} // namespace halvorn
