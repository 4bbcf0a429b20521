/*
 * Turns a weapon's pattern and the shooter's stats into projectile directions. The constructor
 * fixes the count and bends the aim once. Each draw then places a projectile around that bent
 * direction or, for `RandomInDeviation`, hands it out and replaces it with a fresh deviation of
 * the original aim.
 */
#include "control/ShotPattern.h"

#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"

namespace halvorn {
namespace {

/// Accuracy divides the first share of a weapon's deviation, and is subtracted from the second.
constexpr float DividedDeviation = 0.3f;
constexpr float SubtractedDeviation = 0.8f;
constexpr float WidestCone = 180;

// Deviation 10 gives 3 + 7 = 10 degrees at accuracy 1, and 0.75 + 4 = 4.75 at accuracy 4. Accuracy
// below 1 counts as 1, which also keeps the divisor from reaching zero.
float DeviationCone(float deviation, float accuracy) {
    accuracy = std::max(accuracy, 1.f);
    return std::min(WidestCone, deviation / accuracy * DividedDeviation +
                                    std::max(0.f, deviation * SubtractedDeviation - accuracy));
}

/// A fraction is the chance of one more.
int DrawCount(float mean) {
    const int whole = ToInt(mean);
    const float chance = mean - static_cast<float>(whole);
    // A mean of 2.25 gives 2, or 3 in about a quarter of the draws. The test for a positive chance
    // keeps a whole mean exact even when the draw is 0.
    const bool hasExtra = Random::Value() <= chance && chance > 0;
    return std::max(0, whole) + (hasExtra ? 1 : 0);
}

} // namespace

ShotPattern::ShotPattern(const WeaponConfiguration& weapon, const EntityValueData& shooter, Vec3 aimDirection,
                         bool ignoreDeviation, float upgradeModifier)
    : _weapon(weapon), _aim(aimDirection), _direction(aimDirection),
      _cone(DeviationCone(weapon.Deviation(), shooter.Accuracy.Value())) {
    const ModBaseValue projectiles =
        ModBaseValue(static_cast<float>(weapon.ProjectilesPerShot())) + shooter.ProjectilesPerShot;
    _count = DrawCount(projectiles.Value() * upgradeModifier);
    if (!ignoreDeviation)
        _direction = Deviate(_aim, _cone);
    if (EnumName(weapon.ShotPattern()).empty()) {
        Log::Error("{} is not supported!", ToIndex(weapon.ShotPattern()));
        _count = 0;
    }
}

Vec3 ShotPattern::Next() {
    const int index = _drawn++;
    const float angle = _weapon.PatternDeviation();
    const float gaps = static_cast<float>(_count - 1);
    // For three projectiles this runs -1, 0, 1. An angle of 10 then gives -10, 0 and 10 degrees
    // with `AdditiveAngle`, but -5, 0 and 5 with `MaximumAngle`.
    const float fromMiddle = static_cast<float>(index) - gaps / 2;
    switch (_weapon.ShotPattern()) {
    case ProjectileShotPattern::RandomInDeviation: return std::exchange(_direction, Deviate(_aim, _cone));
    case ProjectileShotPattern::RandomInSubDeviation: return index == 0 ? _direction : Deviate(_direction, angle);
    case ProjectileShotPattern::AdditiveAngle: return AngleAxis(fromMiddle * angle, Axis::Up) * _direction;
    case ProjectileShotPattern::MaximumAngle: break;
    }
    // A lone projectile has no gaps to divide by, so it takes the middle.
    return _count == 1 ? _direction : AngleAxis(fromMiddle * angle / gaps, Axis::Up) * _direction;
}

Vec3 ShotPattern::Deviate(Vec3 direction, float maximumAngle) const {
    const float pitch = Random::Range(-maximumAngle, maximumAngle);
    const float yaw = Random::Range(-maximumAngle, maximumAngle);
    return Euler(_weapon.VerticalSpread() * pitch, yaw, 0) * direction;
}

} // namespace halvorn
