#pragma once

#include "engine/models/Solid.h"

#include <string>
#include <vector>

namespace halvorn {

/// A shape in its place on a model. Colour and bones are still names, so that a model which uses this one as a part
/// can repaint it and hang it on bones of its own.
struct ModelPiece {
    Solid Shape;
    std::string Colour;
    /// One bone carries the piece rigidly; a chain of them bends it at each joint.
    std::vector<std::string> Bones;
    /// Added to the colour's own glow.
    float Glow = 0;
    bool IsSmooth = false;

    /// The same piece on the other side of the plane x = 0, on that side's bones.
    ModelPiece Mirrored() const;
};

} // namespace halvorn
