/*
 * Fills the weapon panel with figures, secondary effects and a bar that shows each damage type's
 * share. The UpdateStats overloads narrow a build's slot or a module down to a weapon, an optional
 * owner and a way of use, and the last overload does the drawing. The player index and boss flag
 * are read anew on each update that looks up a build, so setting them changes nothing on screen by
 * itself. Widgets are reused from one weapon to the next, so texts and colours are set again each
 * time a weapon is shown.
 */
#include "menus/stats/WeaponStats.h"

#include "core/utils/TransformUtils.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "menus/ShownBuilds.h"
#include "menus/UIColors.h"
#include "players/AbstractPlayerData.h"

#include <algorithm>

namespace halvorn {
namespace {

// Holds pointers to members, so that one loop can read any effect: its base through a getter of
// the weapon, its stat straight from the owner's data.
struct SecondaryEffect {
    std::string_view Name;
    float (WeaponConfiguration::*Base)() const;
    ModBaseValue EntityValueData::*Stat;
};

/// In the order of the damage types whose colours they take.
constexpr std::array<SecondaryEffect, WeaponFigures::DamageTypeCount> SecondaryEffects{{
    {"Knockback", &WeaponConfiguration::KnockbackBase, &EntityValueData::Knockback},
    {"ExplosionRange", &WeaponConfiguration::ExplosionRangeBase, &EntityValueData::ExplosionRange},
    {"Freeze", &WeaponConfiguration::FreezeBase, &EntityValueData::Freeze},
    {"Poison", &WeaponConfiguration::PoisonBase, &EntityValueData::Poison},
}};

/// The colour of a figure that the owner changes by so much; none when neither that nor an upgrade changes it.
std::optional<Color> Emphasis(float change, bool isUpgraded) {
    // The owner's change goes before the upgrade, so an upgraded figure that the owner also
    // changes takes the colour of the change.
    if (change != 0)
        return UIColors::OfChange(change);
    return isUpgraded ? std::optional(UIColors::UpgradedColor()) : std::nullopt;
}

// Falling back to the default colour also clears the one that an earlier weapon left on the
// widget.
void Show(UIText& widget, const std::string& text, float change, bool isUpgraded) {
    widget.SetText(text);
    widget.SetColor(Emphasis(change, isUpgraded).value_or(UIColors::DefaultTextColor()));
}

// Serves both the fractional damage and the whole damage per second, hence the casts.
template <class Range>
std::string RangeText(Range range) {
    return fmt::format("{} - {}", ToInt(static_cast<float>(range.min)), ToInt(static_cast<float>(range.max)));
}

/// Each end is coloured by how it compares with the reference's.
template <class Range>
std::string RangeText(Range range, Range reference, bool isUpgraded) {
    // Compares the figures as they are, not as printed, so a difference too small to alter the
    // printed number still colours it.
    const auto end = [isUpgraded](auto figure, auto referenceFigure) {
        const std::string text = std::to_string(ToInt(static_cast<float>(figure)));
        const std::optional<Color> color = Emphasis(static_cast<float>(figure - referenceFigure), isUpgraded);
        return color ? Colored(text, *color) : text;
    };
    return end(range.min, reference.min) + " - " + end(range.max, reference.max);
}

// A drone's weapon lies in its simple data. Null means that there is no weapon to show, and
// callers must expect it.
const WeaponConfiguration* WeaponOf(const CharacterModuleConfiguration& module) {
    if (module.CharacterModuleType() != CharacterModuleType::Drone)
        return module.WeaponConfiguration();
    return module.SimpleData() ? module.SimpleData()->DroneWeapon() : nullptr;
}

} // namespace

void WeaponTypeStatsEntry::Initialize(std::string_view attributeKey, std::string_view text) {
    Explain(attributeKey);
    _label->SetText(text);
}

void WeaponStats::Settings::Describe(Fields& fields) {
    FIELD(TargetEquipment);
    FIELD(WeaponTypeStatsEntry).Required();
}

void WeaponStats::Initialize(int playerIndex, bool isBoss) {
    _playerIndex = playerIndex;
    _isBoss = isBoss;
}

// Also leaves boss mode, and shows the weapon with the new build's stats.
void WeaponStats::NextPlayer(int playerIndex) {
    Initialize(playerIndex, false);
    UpdateStats(false);
}

void WeaponStats::UpdateStats(bool onlyWeaponStats) {
    // Without a build a default instance takes the place of the held module, so the panel is still
    // updated.
    const AbstractPlayerData* build = FindShownBuild(_playerIndex, _isBoss);
    const CharacterModuleInstance held =
        build ? build->Equipment(_settings.TargetEquipment) : CharacterModuleInstance();
    UpdateStats(held.Configuration(), held.IsUpgraded(), onlyWeaponStats);
}

void WeaponStats::UpdateStats(const CharacterModuleConfiguration* module, bool isUpgraded, bool onlyWeaponStats) {
    const WeaponConfiguration* weapon = module ? WeaponOf(*module) : nullptr;
    // The build is looked up only when there is a weapon and its owner's stats are wanted. If none
    // is found, the weapon is shown alone.
    const AbstractPlayerData* build = weapon && !onlyWeaponStats ? FindShownBuild(_playerIndex, _isBoss) : nullptr;
    const std::optional<EntityValueData> owner = build ? std::optional(StatsOfBuild(*build)) : std::nullopt;
    const bool isDrone = module && module->CharacterModuleType() == CharacterModuleType::Drone;
    // The pointer leads to the local optional above, so it holds only during this call and must
    // not be stored.
    UpdateStats(weapon, owner ? &*owner : nullptr, {.IsUpgraded = isUpgraded, .IsDrone = isDrone});
}

void WeaponStats::UpdateStats(const EntityConfiguration& entityConfiguration, const EntityValueData& ownerData) {
    // The first shot comes on top of the burst amount: an amount of 2 makes a multiplier of 3.
    UpdateStats(entityConfiguration.WeaponForStats(), &ownerData,
                {.Wielding = entityConfiguration.Wielding(),
                 .ProjectileMultiplier = entityConfiguration.AttackBurstAmount() + 1});
}

void WeaponStats::UpdateStats(const WeaponConfiguration* weapon, const EntityValueData* ownerData,
                              const WeaponUse& use) {
    _root.SetShown(weapon != nullptr);
    // Returns before the weapon is read. Only the damage per second is reset; the other widgets
    // keep their contents until the next weapon.
    if (!weapon) {
        _dpsText->SetText("0");
        return;
    }
    // Needed in both cases: as the figures themselves without an owner, and as the reference for
    // the colours with one.
    const WeaponFigures alone = WeaponFigures::Alone(*weapon, use);
    const WeaponFigures figures = ownerData ? WeaponFigures::WithOwner(*weapon, *ownerData, use) : alone;
    if (ownerData)
        ShowWithOwner(figures, alone, *ownerData, use.IsUpgraded);
    else
        ShowAlone(figures, use.IsUpgraded);

    _label->SetColor(UIColors::DefaultTextColor());
    _extraStatsRoot.SetShown(true);
    _entryAmmunitionCosts->SetText(std::to_string(weapon->AmmunitionCost()));
    ShowEffects(*weapon, ownerData, use.IsUpgraded);
    ShowDamageBar(figures);
}

void WeaponStats::ShowAlone(const WeaponFigures& figures, bool isUpgraded) {
    Show(*_dpsText, RangeText(figures.DamagePerSecond), 0, isUpgraded);
    Show(*_entryTotalDamage, RangeText(figures.TotalDamage), 0, isUpgraded);
    Show(*_roundsPerMinute, std::to_string(figures.RoundsPerMinute), 0, isUpgraded);
    // An upgrade does not enter the projectile count, so this figure is not marked as upgraded.
    Show(*_entryBulletsPerShot, std::to_string(figures.ProjectilesPerShot), 0, false);
}

void WeaponStats::ShowWithOwner(const WeaponFigures& figures, const WeaponFigures& reference,
                                const EntityValueData& owner, bool isUpgraded) {
    // Colours the text around the two ends, which are coloured one by one. Opposite changes cancel
    // out: 5 and -5 leave only the upgrade's colour or the default.
    const float damageChange = owner.DamagePhysical.Value() + owner.DamageEnergy.Value() + owner.DamageFrost.Value() +
                               owner.DamageChemical.Value();
    // The reference leaves the upgrade out of its damage, so an upgrade alone can count as a rise
    // here. With 100 damage, one projectile and a cadence of 60 raised to 75, it is 125 against
    // about 156.
    Show(*_dpsText, RangeText(figures.DamagePerSecond, reference.DamagePerSecond, isUpgraded), 0, false);
    Show(*_entryTotalDamage, RangeText(figures.TotalDamage, reference.TotalDamage, isUpgraded), damageChange,
         isUpgraded);
    Show(*_roundsPerMinute, std::to_string(figures.RoundsPerMinute), owner.RoundsPerMinute.Value(), isUpgraded);
    Show(*_entryBulletsPerShot, std::to_string(figures.ProjectilesPerShot), owner.ProjectilesPerShot.Value(),
         isUpgraded);
}

void WeaponStats::ShowEffects(const WeaponConfiguration& weapon, const EntityValueData* owner, bool isUpgraded) {
    // The entries are built anew on each call, so the old ones must go first or they would pile
    // up.
    TransformUtils::DeleteAllChildren(*_typeDescriptionRoot);
    const auto baseOf = [&](const SecondaryEffect& effect) { return (weapon.*effect.Base)(); };
    // Counted before the loop because the number decides the wording: a single effect gets its
    // long name, several get short ones.
    const auto count = std::ranges::count_if(SecondaryEffects, [&](const auto& effect) { return baseOf(effect) > 0; });
    _typeDescriptionRoot.SetShown(count > 0);

    std::string_view separator;
    for (std::size_t type = 0; type < SecondaryEffects.size(); ++type) {
        const SecondaryEffect& effect = SecondaryEffects[type];
        if (baseOf(effect) <= 0)
            continue;
        const ModBaseValue stat = owner ? owner->*effect.Stat : ModBaseValue();
        const std::string name =
            Localization::Get(fmt::format("{}{}", count == 1 ? "attribute." : "attribute.short.", effect.Name)) + ": ";
        // The upgrade is applied before the stat: an upgraded base of 4 meets the stat as 5.
        const std::string value = FormatNumber(WeaponFigures::UpgradeFactor(isUpgraded) * baseOf(effect) * stat, "0.0");
        // Effect and segment share an index, so both arrays must keep the same order. The colour
        // is read even if the segment is hidden, as when a weapon freezes without frost damage.
        const Color ink = _damageLooks[type].Segment->GetColor();
        // Without an owner the value keeps the effect's own colour, even when upgraded.
        const std::optional<Color> emphasis = owner ? Emphasis(stat.Value(), isUpgraded) : std::nullopt;
        const std::string text = emphasis ? Colored(name, ink) + Colored(value, *emphasis) : Colored(name + value, ink);

        // The exchange yields nothing for the first entry shown and a space for each later one.
        // Skipped effects do not use it up.
        AddEntry<WeaponTypeStatsEntry>(*_settings.WeaponTypeStatsEntry, *_typeDescriptionRoot)
            .Initialize(effect.Name, std::string(std::exchange(separator, " ")) + text);
    }
}

// Lays the segments end to end, each as wide as its share of the average damage. With averages of
// 30 physical and 10 frost they span 0 to 0.75 and 0.75 to 1.
void WeaponStats::ShowDamageBar(const WeaponFigures& figures) {
    float start = 0;
    for (std::size_t type = 0; type < _damageLooks.size(); ++type) {
        const FloatRange damage = figures.Damage[type];
        const DamageLook& look = _damageLooks[type];
        look.Icon.SetShown(damage.max > 0);
        look.Segment.SetShown(damage.max > 0);
        // Skipping empty types also guards the division: the figures are never negative, so one
        // type above zero makes the total positive.
        if (damage.max <= 0)
            continue;
        const float end = start + damage.GetAverageValueInRange() / figures.TotalDamage.GetAverageValueInRange();
        look.Segment->GetRect().SetAnchors({std::exchange(start, end), 0}, {end, 1});
    }
}

} // namespace halvorn
