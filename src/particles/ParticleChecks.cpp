/*
 * Tests the authored particle content against what the particle code relies on and reports each
 * breach to an `AssetProblems` under the asset's name. Some checks walk whole catalogue types, so
 * they also cover assets that the settings never mention; others look at the kinds that the
 * settings name for a fixed role. The last one gathers kinds from settings, hordes and entities
 * and demands that the preload list holds them. The checks share no state beyond the problem list,
 * so their order affects only the order of the reports.
 */
#include "particles/ParticleChecks.h"

#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Texture.h"
#include "horde/HordeSettings.h"
#include "particles/ParticleSettings.h"

#include <algorithm>

namespace halvorn {
namespace {

using Kinds = ParticleSettings::Kinds;

/// Seconds that no level lasts.
constexpr float LongerThanALevel = 1e5f;
constexpr size_t WarningsPerBoss = 8;

// Needs a kind with a texture, which `CheckKinds` makes sure of. With a grid size of 64 and a
// tiling of 4 by 2, the unit is 256 by 128: an image of 512 by 256 passes, and one of 300 by 256
// fails because 300 % 256 is 44. The sides are tested against 0 as well, since 0 is a multiple of
// everything.
void CheckImage(const ParticleSettings& settings, const ParticleConfiguration& kind, AssetProblems& problems) {
    const ParticleAtlasSettings& atlas = settings.Atlases[ToIndex(kind.RenderType())];
    const IVec2 size = kind.Texture()->Size();
    const IVec2 unit = kind.TextureSheetAnimationTiling() * atlas.GridSize;
    problems.Require(size.x > 0 && size.y > 0 && size % unit == IVec2(0), kind.AssetName(),
                     fmt::format("the sides of its image, and of each frame, must be multiples of {}", atlas.GridSize));
    // Strictly narrower: an image exactly as wide as the atlas is reported too.
    problems.Require(size.x < atlas.Width, kind.AssetName(), "its image must be narrower than the atlas");
}

/// Such a kind is put in place every frame, and its owner keeps its slot.
bool IsHeld(ParticleType type) {
    using enum ParticleType;
    // The free types are listed and the rest count as held, so a type added to the enum falls
    // under the stricter rules until it is named here.
    return type != Default && type != Beam && type != Static && type != ParentedDrone;
}

// Tests the shortest life in the kind's range, so that no draw from it can end early. The limit of
// 100000 seconds is nearly 28 hours.
void CheckKept(const ParticleConfiguration& kind, AssetProblems& problems) {
    problems.Require(kind.MinimumLifeTimeInRange() >= LongerThanALevel, kind.AssetName(),
                     "its slot is kept, so it must live longer than a level");
}

// Speed or gravity would carry a held kind away from the place that its owner gives it every
// frame. Free kinds may move as they like, apart from the rule for exploding orbital beams.
void CheckMotion(const ParticleConfiguration& kind, AssetProblems& problems) {
    const ParticleMovementType movement = kind.MovementType();
    const bool isPlain = movement == ParticleMovementType::Ballistic || movement == ParticleMovementType::Simple;
    if (IsHeld(kind.Type()))
        problems.Require(isPlain && kind.AverageStartSpeed() == 0 && kind.Gravity() == 0, kind.AssetName(),
                         "an attached kind needs Ballistic or Simple motion without speed or gravity");
    if (kind.Type() == ParticleType::Beam && movement == ParticleMovementType::Orbital_Beam && kind.IsExploding())
        problems.Require(kind.ExplosionDetectionMode() == ExplosionDetectionMode::FloorDistance, kind.AssetName(),
                         "an orbital beam's blast must use FloorDistance");
}

void CheckKinds(const ParticleSettings& settings, AssetProblems& problems) {
    std::map<const Texture*, IVec2> tilings;
    for (const ParticleConfiguration* kind : AssetCatalog::Instance()->All<ParticleConfiguration>()) {
        problems.Require(kind->Id() > 0, kind->AssetName(), "its id must be above 0");
        CheckMotion(*kind, problems);
        // Status icons are held as well, but they are let off the lifetime rule; `CheckMotion`
        // still applies to them.
        if (IsHeld(kind->Type()) && kind->Type() != ParticleType::StatusIcon)
            CheckKept(*kind, problems);
        if (!kind->Texture())
            continue;
        CheckImage(settings, *kind, problems);
        const IVec2 tiling = kind->TextureSheetAnimationTiling();
        // `try_emplace` keeps the tiling that was stored first and hands it back. If one kind cuts
        // an image 4 by 4 and a later one cuts it 2 by 2, the later one is reported; a second 4 by
        // 4 passes.
        problems.Require(tilings.try_emplace(kind->Texture(), tiling).first->second == tiling, kind->AssetName(),
                         "its image has another tiling elsewhere");
    }
}

// Empty shot entries and shots that are not beams pass before the rate is looked at, so a weapon
// without a rate is reported only if it fires a beam.
void CheckBeamWeapons(AssetProblems& problems) {
    for (const WeaponConfiguration* weapon : AssetCatalog::Instance()->All<WeaponConfiguration>())
        for (const ParticleConfiguration* shot : weapon->ProjetileParticleConfigurations())
            problems.Require(!shot || shot->Type() != ParticleType::Beam || weapon->RoundsPerMinuteBase() > 0,
                             weapon->AssetName(), "a beam ticks at its weapon's rate, which must be above 0");
}

// Sweeps each emission's entries once, in their listed order. 0–0.5 followed by 0.4–1 reaches 1
// and passes. 0–0.3 followed by 0.5–1 stops at 0.3, because the second entry begins beyond what is
// covered. Entries must therefore be listed from low to high, and an emission without entries
// stays at 0 and is reported.
void CheckImpactRanges(AssetProblems& problems) {
    for (const auto* emission : AssetCatalog::Instance()->All<ImpactParticleEmissionConfiguration>()) {
        float covered = 0;
        for (const ImpactParticleEmissionData& entry : emission->Emissions())
            if (entry.DamageRange().min <= covered)
                covered = std::max(covered, entry.DamageRange().max);
        problems.Require(covered >= 1, emission->AssetName(), "its damage ranges must cover 0 to 1 without a gap");
    }
}

void CheckOwnKinds(const ParticleSettings& settings, AssetProblems& problems) {
    for (const Kinds* kinds : {&settings.BloodParticleConfigurations, &settings.ScrapParticleConfigurations}) {
        for (const ParticleConfiguration* kind : *kinds) {
            CheckKept(*kind, problems);
            problems.Require(kind->FadeOutDuration() >= 0, kind->AssetName(), "it is faded, so it needs a fade-out");
        }
    }
    for (const ParticleConfiguration* timer : {settings.DamageAreaMarkerCircleAllyTimerParticleConfiguration,
                                               settings.DamageAreaMarkerCircleEnemyTimerParticleConfiguration})
        problems.Require(timer->FadeInDuration() >= 0 && timer->StartAlpha() == 0, timer->AssetName(),
                         "a timer must fade in from nothing, or it shows early");
    // Every digit is held against the first one's longest life. The first is held against itself,
    // so its own range must be a single value: 1 to 1 passes, 0.8 to 1.2 does not.
    for (const DamageNumberSet& set : settings.DamageNumberSets)
        for (const ParticleConfiguration* digit : set.Numbers)
            problems.Require(digit->Type() != ParticleType::Static &&
                                 digit->MinimumLifeTimeInRange() == set.Numbers[0]->MaximumLifeTimeInRange(),
                             digit->AssetName(), "the digits of a set must move, and share one lifetime");
    problems.Require(settings.BossActionUsageParticleConfigurations.size() % WarningsPerBoss == 0,
                     "bossActionUsageParticleConfigurations", "needs eight kinds for each boss");
    // The division drops an incomplete group: 20 kinds warn for 2 bosses, and the leftover 4 are
    // reported by the check above. A map with 3 bosses would then be reported as well.
    const size_t bossesWarned = settings.BossActionUsageParticleConfigurations.size() / WarningsPerBoss;
    for (const MapConfiguration* map : AssetCatalog::Instance()->All<MapConfiguration>())
        problems.Require(std::cmp_less_equal(map->NumberOfBosses(), bossesWarned),
                         "bossActionUsageParticleConfigurations",
                         fmt::format("has no warnings for every boss of {}", map->AssetName()));
}

/// The kinds whose users do not register them.
Kinds Unregistered(const ParticleSettings& settings) {
    Kinds kinds{settings.HealthBarEnemyParticleConfiguration,
                settings.HealthBarAllyParticleConfiguration,
                settings.HealthBarEnemyLooseParticleConfiguration,
                settings.HealthBarAllyLooseParticleConfiguration,
                settings.HealthBarShieldParticleConfiguration,
                settings.HealthBarShieldLooseParticleConfiguration,
                settings.HealthBarBackgroundParticleConfiguration,
                settings.AmmunitionBarParticleConfiguration,
                settings.AmmunitionBarReloadParticleConfiguration,
                settings.AmmunitionBarBackgroundParticleConfiguration,
                settings.ProgressBarParticleConfiguration,
                settings.ProgressBarBackgroundParticleConfiguration,
                settings.LaserPointerParticleConfiguration,
                settings.AimMarkerGroundOnCooldownParticleConfiguration,
                settings.DamageAreaMarkerCircleAllyParticleConfiguration,
                settings.DamageAreaMarkerCircleAllyTimerParticleConfiguration,
                settings.DamageAreaMarkerCircleEnemyParticleConfiguration,
                settings.DamageAreaMarkerCircleEnemyTimerParticleConfiguration,
                settings.BossHighlight};
    // The collected list may hold nulls and repeats, for instance when entities share a shadow;
    // `CheckPreloaded` filters both.
    const auto add = [&](const Kinds& more) { kinds.insert(kinds.end(), more.begin(), more.end()); };
    add(settings.AimMarkerGroundParticleConfigurations);
    std::vector<const ImpactParticleEmissionConfiguration*> emissions{settings.GoreImpactEmission};
    for (const HordeSettings* horde : AssetCatalog::Instance()->All<HordeSettings>())
        if (horde->PlayerImpactEmission)
            emissions.push_back(horde->PlayerImpactEmission);
    for (const ImpactParticleEmissionConfiguration* emission : emissions) {
        for (const ImpactParticleEmissionData& entry : emission->Emissions()) {
            add(entry.Configurations());
            add(entry.BloodDropConfigurations());
        }
    }
    // Both shadows are needed, since either the day or the night one may be shown.
    for (const EntityConfiguration* entity : AssetCatalog::Instance()->All<EntityConfiguration>())
        add({entity->ShadowParticle(), entity->ShadowParticleNight()});
    return kinds;
}

void CheckPreloaded(const ParticleSettings& settings, AssetProblems& problems) {
    Kinds known = settings.PreloadedParticleConfigurations;
    for (ParticleConfiguration* kind : Unregistered(settings)) {
        if (!kind || std::ranges::count(known, kind) > 0)
            continue;
        problems.Add("preloadedParticleConfigurations", fmt::format("must list {}", kind->AssetName()));
        // Counting a reported kind as known keeps it to one report, however many entities or
        // emissions use it.
        known.push_back(kind);
    }
}

} // namespace

void CheckParticleContent(const ParticleSettings& settings, AssetProblems& problems) {
    CheckKinds(settings, problems);
    CheckBeamWeapons(problems);
    CheckImpactRanges(problems);
    CheckOwnKinds(settings, problems);
    CheckPreloaded(settings, problems);
}

} // namespace halvorn
