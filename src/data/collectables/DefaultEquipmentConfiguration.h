#pragma once

#include "core/Constants.h"
#include "data/collectables/CollectableInstances.h"

namespace halvorn {

/// What a run starts with: the modules of each start character, and scrap.
class DefaultEquipmentConfiguration : public Asset {
public:
    /// New instances of that character's modules, or of the special loadout while that is forced.
    Loadout GetDefaultEquipment(StartCharacterType character) const;
    /// The loadouts by `StartCharacterType`. A forced special loadout replaces only the first.
    std::array<Loadout, Constants::CharacterTypeCount> GetDefaultEquipments() const;
    /// Indexed by the level of the start-scrap perk.
    const std::vector<int>& StartScraps() const { return _startScraps; }

    /// For debugging. It lasts until the program ends.
    void ForceSpecial() { _forceSpecial = true; }
    bool IsSpecial() const { return _forceSpecial; }

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

private:
    /// One authored loadout; null is an empty slot.
    struct EquipmentWrapper {
        std::array<CharacterModuleConfiguration*, EquipmentTypeCount> Equipment{};

        Loadout Instantiate() const;
        void Describe(Fields& fields);
        void Check(AssetProblems& problems, std::string_view field) const;
    };

    std::array<EquipmentWrapper, Constants::CharacterTypeCount> _defaultEquipments;
    EquipmentWrapper _specialEquipment;
    std::vector<int> _startScraps{100, 200, 300};
    bool _forceSpecial = false;
};

} // namespace halvorn
