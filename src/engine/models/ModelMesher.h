#pragma once

#include "engine/graphics/Mesh.h"

namespace halvorn {

class Skeleton;
struct ModelPiece;
struct Swatch;

/// Turns the pieces of a model into one mesh: triangles with normals, shaded colours and bone weights.
class ModelMesher {
public:
    /// A skeleton without bones gives a static mesh.
    explicit ModelMesher(const Skeleton& skeleton);

    /// Throws a LineError when the piece hangs on a bone that the skeleton lacks.
    void Add(const ModelPiece& piece, const Swatch& swatch);
    Mesh Finish() { return std::move(_mesh); }

private:
    BoneWeight Weigh(Vec3 point, const std::vector<int>& chain) const;

    const Skeleton& _skeleton;
    Mesh _mesh;
};

} // namespace halvorn
