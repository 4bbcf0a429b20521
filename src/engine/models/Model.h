#pragma once

#include "engine/assets/Asset.h"
#include "engine/models/Paint.h"
#include "engine/models/Skeleton.h"
#include "engine/models/Undersuit.h"

#include <memory>

namespace halvorn {

class Mesh;

/// A prop, an enemy, a weapon or a robot's module, written as a list of shapes and bones (see docs/content.md). With
/// bones its mesh is skinned; without shapes it is only a rig for other models and for clips.
class Model : public Asset {
public:
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;

    /// In the rest pose, with one bind pose for each bone. Never null; copy it to edit it.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    const Skeleton& Bones() const { return _skeleton; }
    /// Which part of a modular body this is. Any but None has open seams, at Undersuit::Joints(Bones()).
    BodyPart Part() const { return _part; }

private:
    std::vector<ModelPiece> Sided(std::vector<ModelPiece> pieces) const;
    std::vector<ModelPiece> PiecesOfPart(std::string_view name, const Paint& swaps) const;

    const Model* _rig = nullptr;
    /// The models that "use" lines may name, each by the last word of its own name.
    std::vector<const Model*> _parts;
    BodyPart _part = BodyPart::None;
    /// How thick a body part's undersuit is.
    float _girth = 1;
    /// Colour swaps, such as "red=teal trim=#ffcc00".
    std::string _paint;
    std::vector<std::string> _shapes;

    Skeleton _skeleton;
    Paint _swaps;
    std::vector<ModelPiece> _pieces;
    std::shared_ptr<const Mesh> _mesh;
};

} // namespace halvorn
