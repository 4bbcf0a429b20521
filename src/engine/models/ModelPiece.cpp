/*
 * Negates x through a matrix, so a point at (2, 1, 0) lands at (-2, 1, 0), and renames each bone
 * to its other side.
 */
#include "engine/models/ModelPiece.h"

#include "engine/models/Skeleton.h"

namespace halvorn {

ModelPiece ModelPiece::Mirrored() const {
    Mat4 flip(1);
    flip[0][0] = -1;
    ModelPiece image = *this;
    image.Shape.Transform(flip);
    for (std::string& bone : image.Bones) {
        bone = OtherSide(bone);
    }
    return image;
}

} // namespace halvorn
