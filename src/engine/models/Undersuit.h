#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/models/ModelPiece.h"

#include <array>
#include <vector>

namespace halvorn {

class Skeleton;

/// Which part of a modular humanoid a model is.
NAMED_ENUM(BodyPart, None = -1, Head, Torso, LeftArm, RightArm, LeftHand, RightHand, Legs);

/// The flexible skin under a body module's armour, grown from the module's joints. It ends in the open rings at which
/// modules are welded together, so an author only ever places closed armour around it.
///
/// All rings have the same number of points and are centred on their joint. Shoulder and wrist rings have a point
/// straight below the centre; neck and waist rings have one at the front, and dip towards it. Those are the points
/// that a weld starts from on both sides.
namespace Undersuit {

constexpr int SeamPoints = 12;
constexpr size_t PartCount = 7;

/// The pieces of a part, with its limbs `girth` times as thick as usual. Throws a LineError when a joint is missing.
std::vector<ModelPiece> Grow(BodyPart part, const Skeleton& skeleton, float girth);

/// Where each part begins, by BodyPart: neck, chest, shoulders, wrists, waist. Every seam lies on its entry.
std::array<Vec3, PartCount> Joints(const Skeleton& skeleton);

} // namespace Undersuit
} // namespace halvorn
