#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"
#include "menus/stats/AttributeTooltipTrigger.h"
#include "menus/stats/WeaponFigures.h"

namespace halvorn {

class CharacterModuleConfiguration;
class EntityConfiguration;

/// One secondary effect of a weapon, such as its knock-back.
class WeaponTypeStatsEntry : public AttributeTooltipTrigger {
public:
    void Initialize(std::string_view attributeKey, std::string_view text);
};

/// Describes one weapon, either alone or in the hands of its owner. Figures that the owner's stats or an upgrade
/// change are coloured. It may be filled while hidden.
class WeaponStats : public UIWidget {
public:
    struct Settings {
        /// The slot of a build that it shows.
        EquipmentType TargetEquipment = EquipmentType::RightWeapon;
        /// A WeaponTypeStatsEntry.
        const ObjectTemplate* WeaponTypeStatsEntry = nullptr;

        void Describe(Fields& fields);
    };

    explicit WeaponStats(const Settings& settings) : _settings(settings) {}

    /// Chooses the build: a save slot, or a boss of the selected node.
    void Initialize(int playerIndex, bool isBoss);
    void NextPlayer(int playerIndex);

    /// Shows the weapon in the build's target slot. With `onlyWeaponStats` the build's stats are left out.
    void UpdateStats(bool onlyWeaponStats);
    /// The same for any module; null shows no weapon.
    void UpdateStats(const CharacterModuleConfiguration* module, bool isUpgraded, bool onlyWeaponStats);
    void UpdateStats(const EntityConfiguration& entityConfiguration, const EntityValueData& ownerData);
    /// Without `ownerData` it shows the weapon alone.
    void UpdateStats(const WeaponConfiguration* weapon, const EntityValueData* ownerData, const WeaponUse& use);

    /// Active while there is a weapon to show.
    SceneObject& Root() const { return *_root; }

private:
    /// How one type of damage shows. The segment's colour is also that of the secondary effect of the same place.
    struct DamageLook {
        LayoutPart<UIImage> Icon;
        LayoutPart<UIImage> Segment;
    };

    void ShowAlone(const WeaponFigures& figures, bool isUpgraded);
    void ShowWithOwner(const WeaponFigures& figures, const WeaponFigures& reference, const EntityValueData& owner,
                       bool isUpgraded);
    void ShowEffects(const WeaponConfiguration& weapon, const EntityValueData* owner, bool isUpgraded);
    void ShowDamageBar(const WeaponFigures& figures);

    Settings _settings;
    LayoutPart<SceneObject> _root{*this, "Figures"};
    LayoutPart<UIText> _label{*this, "DpsLabel"};
    LayoutPart<UIText> _dpsText{*this, "Dps"};
    LayoutPart<UIText> _entryTotalDamage{*this, "TotalDamage"};
    LayoutPart<SceneObject> _extraStatsRoot{*this, "ExtraStats"};
    LayoutPart<UIText> _roundsPerMinute{*this, "RoundsPerMinute"};
    LayoutPart<UIText> _entryBulletsPerShot{*this, "BulletsPerShot"};
    LayoutPart<UIText> _entryAmmunitionCosts{*this, "AmmunitionCosts"};
    LayoutPart<SceneObject> _typeDescriptionRoot{*this, "Effects"};
    std::array<DamageLook, WeaponFigures::DamageTypeCount> _damageLooks{{
        {{*this, "PhysicalIcon"}, {*this, "PhysicalSegment"}},
        {{*this, "EnergyIcon"}, {*this, "EnergySegment"}},
        {{*this, "FrostIcon"}, {*this, "FrostSegment"}},
        {{*this, "ChemicalIcon"}, {*this, "ChemicalSegment"}},
    }};
    int _playerIndex = 0;
    bool _isBoss = false;
};

} // namespace halvorn
