/*
 * Turns what a particle or a point carries into places in the frame's arrays, with −1, null or a
 * clipped rectangle for what lies outside them, so callers must test the result before they index.
 */
#include "particles/jobs/ParticleFrame.h"

namespace halvorn {

int ParticleFrame::GetOwnerValueIndex(const ParticleData& particle) const {
    // Past the players' own slots come their second weapons, the bosses' first weapons and the bosses' second.
    int slot = particle.OwnerId;
    // With 100 entities and 2 bosses, owner 110 is the first boss's second weapon and becomes 110
    // − 6 = 104, while owner 105 becomes 101, the second player.
    if (slot >= MaximumEntities + 2 * PlayerSlots + NumberOfBosses)
        slot -= PlayerSlots + NumberOfBosses;
    else if (slot >= MaximumEntities + PlayerSlots)
        slot -= PlayerSlots;
    return slot >= 0 && slot < std::ssize(Entities) ? slot : -1;
}

const WeaponConfigurationData* ParticleFrame::WeaponOf(const ParticleData& particle) const {
    const int index = particle.WeaponIndex;
    return index >= 0 && index < std::ssize(Weapons) ? &Weapons[index] : nullptr;
}

int ParticleFrame::CellAt(Vec3 point) const {
    const int x = ToInt(point.x / MapScale);
    const int y = ToInt(point.z / MapScale);
    return x >= 0 && x < Width && y >= 0 && y < Height ? x + Width * y : -1;
}

GridRect ParticleFrame::BucketsAround(Vec3 point, float distance) const {
    const Vec2 low = (XZ(point) - distance) / MapScale;
    // The upper bounds are exclusive: at scale 2, a reach of 2.5 around x = 5 gives 1.25 to 3.75,
    // so columns 1 to 3.
    const Vec2 high = (XZ(point) + distance) / MapScale;
    return GridRect{ToInt(low.x), CeilToInt(high.x), ToInt(low.y), CeilToInt(high.y)}.Within({0, Width, 0, Height});
}

} // namespace halvorn
