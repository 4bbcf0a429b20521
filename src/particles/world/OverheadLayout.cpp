/*
 * Works out where bars and icons hang above a body and how large the bar segments are. Each bar
 * update receives one segment, recognises it by its kind and expresses it as a start and a width
 * in shares of the bar, which PlaceSegment turns into a world position and scale. ChooseBarSizes
 * supplies the full sizes, which are 1 until it has run. View has to be current before bars are
 * placed or positions are clamped.
 */
#include "particles/world/OverheadLayout.h"

#include "data/particles/ParticleConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "horde/EntityInstanceData.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr float PullDistance = 2;

bool IsOfKind(const ParticleData& particle, const ParticleConfiguration* kind) {
    return particle.ConfigId == kind->Id();
}

} // namespace

// One size is drawn per bar and shared by its segments, because segments with sizes of their own
// would not line up. Another call resizes existing bars at their next update.
void OverheadLayout::ChooseBarSizes() {
    _healthBarStartScale = _settings.HealthBarEnemyParticleConfiguration->RandomScaleInRange();
    _ammunitionBarStartScale = _settings.AmmunitionBarParticleConfiguration->RandomScaleInRange();
    _progressBarStartScale = _settings.ProgressBarParticleConfiguration->RandomScaleInRange();
}

void OverheadLayout::UpdateHealthBar(ParticleData& segment, Vec3 head, const EntityInstanceData& entity,
                                     const EntityValueData& stats, bool isRobot) const {
    const float total = stats.MaxHealth.Value() + stats.MaxShield.Value();
    // Health and shield share one bar, so points are divided by both maxima together: with maxima
    // of 80 and 20, half health fills 40 / 100 = 0.4 of it. Negative points count as none, and a
    // total of zero gives 0 instead of a division by zero.
    const auto share = [total](float points) { return total > 0 ? std::max(points, 0.f) / total : 0; };
    const float health = share(entity._normalizedHealth * stats.MaxHealth.Value());
    const float shield = share(entity._normalizedShield * stats.MaxShield.Value());
    const float lostHealth = std::min(health, share(entity._lastHealthDamageFeedback));
    const float lostShield = std::min(shield, share(entity._lastShieldDamageFeedback));
    const float filled = health + shield + lostHealth + lostShield;
    const float shieldStart = health + lostHealth / 2;

    const Vec2 size = _healthBarStartScale * (isRobot ? _settings.PlayerHealthBarScaleMultiplier : 1);
    // Full health and shield plus recent damage can exceed the bar, as in 0.8 + 0.2 + 0.1, so the
    // width of the background is held at 0. A kind that no branch names is drawn as health.
    if (IsOfKind(segment, _settings.HealthBarBackgroundParticleConfiguration))
        PlaceSegment(segment, head, size, filled, std::max(1 - filled, 0.f));
    else if (IsOfKind(segment, _settings.HealthBarEnemyLooseParticleConfiguration) ||
             IsOfKind(segment, _settings.HealthBarAllyLooseParticleConfiguration))
        PlaceSegment(segment, head, size, health, lostHealth);
    else if (IsOfKind(segment, _settings.HealthBarShieldParticleConfiguration))
        PlaceSegment(segment, head, size, shieldStart, shield);
    else if (IsOfKind(segment, _settings.HealthBarShieldLooseParticleConfiguration))
        PlaceSegment(segment, head, size, shieldStart + shield, lostShield);
    else
        PlaceSegment(segment, head, size, 0, health);
}

void OverheadLayout::UpdateAmmunitionBar(ParticleData& segment, Vec3 feet, float fill, bool isReloading) const {
    const Vec3 centre = feet + Axis::Up * _settings.PlayerAmmunitionBarOffset;
    const Vec2 size = _ammunitionBarStartScale * _settings.PlayerAmmunitionBarScaleMultiplier;
    // A fill segment whose kind does not suit the reload state gets size zero, which hides it
    // without deleting the particle.
    const ParticleConfiguration* shown =
        isReloading ? _settings.AmmunitionBarReloadParticleConfiguration : _settings.AmmunitionBarParticleConfiguration;
    if (IsOfKind(segment, _settings.AmmunitionBarBackgroundParticleConfiguration))
        PlaceSegment(segment, centre, size, fill, 1 - fill);
    else
        PlaceSegment(segment, centre, IsOfKind(segment, shown) ? size : Vec2(0), 0, fill);
}

void OverheadLayout::UpdateProgressBar(ParticleData& segment, Vec3 feet, float progress) const {
    const Vec3 centre = feet + Axis::Up * _settings.PlayerAmmunitionBarOffset;
    const Vec2 size = _progressBarStartScale * _settings.ProgressBarScaleMultiplier;
    if (IsOfKind(segment, _settings.ProgressBarBackgroundParticleConfiguration))
        PlaceSegment(segment, centre, size, progress, 1 - progress);
    else if (IsOfKind(segment, _settings.ProgressBarParticleConfiguration))
        PlaceSegment(segment, centre, size, 0, progress);
    else
        segment.StartPosition = PulledTowardsCamera(centre);
}

void OverheadLayout::PlaceSegment(ParticleData& segment, Vec3 centre, Vec2 barSize, float start, float width) const {
    // A segment is placed by its middle, measured from the middle of the bar. On a bar 2 wide,
    // start 0 and width 0.4 give (0.2 - 0.5) * 2 = -0.6 and a scale of 0.8, so it covers -1 to
    // -0.2.
    segment.StartPosition = PulledTowardsCamera(centre) + View.CameraRight * ((start + width / 2 - 0.5f) * barSize.x);
    segment.StartScale = {width * barSize.x, barSize.y};
}

Vec3 OverheadLayout::GetStatusIconPosition(int actionId, const EntityInstanceData& entity, float height) const {
    float place = 0;
    float count = 0;
    for (size_t slot = 0; slot < entity._statusIconActionIds.size(); ++slot) {
        const int shown = entity._statusIconActionIds[slot];
        if (shown == EntityInstanceData::NoStatusIcon)
            continue;
        ++count;
        if (shown == actionId || -shown == actionId)
            place = static_cast<float>(slot);
    }
    return entity._position +
           Vec3(_settings.StatusIconHorizontalDistance * (place - count / 2), height + _settings.StatusIconOffset, 0);
}

Vec3 OverheadLayout::ClampInScreenXZ(Vec3 position, float offset) const {
    const float nearest = View.Depth.min - _settings.ClampMarginBottom;
    const float farthest = View.Depth.max + _settings.ClampMarginTop;
    // Depth is settled first because the visible width depends on it: halfway between edges of -10
    // to 10 and -20 to 20, the sides lie at -15 and 15 before margin and offset.
    position.z = Clamp(position.z, nearest, farthest);
    const float share = InverseLerp(nearest, farthest, position.z);
    const float left = Lerp(View.NearEdge.min, View.FarEdge.min, share) - _settings.ClampMarginSides;
    const float right = Lerp(View.NearEdge.max, View.FarEdge.max, share) + _settings.ClampMarginSides;
    position.x = Clamp(position.x, left - offset, right - offset);
    return position;
}

Vec3 OverheadLayout::PulledTowardsCamera(Vec3 position) const {
    // Moving along the line of sight keeps the point in place on the screen. One that is 10 away
    // ends up 8 away; one nearer than PullDistance would pass the camera.
    return position - PullDistance * Normalized(position - View.CameraPosition);
}

} // namespace halvorn
