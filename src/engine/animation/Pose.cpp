/*
 * Mixes bone poses field by field, and lays a scaled departure from rest over a base.
 */
#include "engine/animation/Pose.h"

namespace halvorn {

BonePose Blend(const BonePose& from, const BonePose& to, float share) {
    return {Lerp(from.Offset, to.Offset, share), Lerp(from.Rotation, to.Rotation, share),
            Lerp(from.Scale, to.Scale, share)};
}

BonePose Add(const BonePose& base, const BonePose& extra, float share) {
    // A default BonePose is rest, so this keeps just a share of the departure.
    const BonePose part = Blend({}, extra, share);
    return {base.Offset + part.Offset, base.Rotation * part.Rotation, base.Scale * part.Scale};
}

} // namespace halvorn
