#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>
#include <vector>

namespace halvorn {

class CharacterModuleConfiguration;
class Fields;

/// A show for the menu: it puts every module of the catalogue on the first player, slot after slot in quick
/// succession, and ends with the modules that the player began with. A button on the same object starts and stops it.
class CharacterModuleShowCaseSwitcher : public Component {
public:
    struct Settings {
        /// Seconds between two switches.
        float Interval = 0.1f;
        /// The slots that are left alone.
        std::vector<EquipmentType> IgnoreTypes;

        void Describe(Fields& fields);
    };

    explicit CharacterModuleShowCaseSwitcher(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

    void Run();
    void Stop() { _isRunning = false; }
    bool IsRunning() const { return _isRunning; }

private:
    void Wake() override;
    void Toggle() { IsRunning() ? Stop() : Run(); }
    void Update() override;
    void DealModules();
    /// Moves to the next slot that is not ignored. False when all are.
    bool NextSlot();
    bool IsIgnored(int slot) const;
    /// What the slot `_typesIndex` wears next, null for nothing; none when the show is over. It may move on to
    /// another slot.
    std::optional<CharacterModuleConfiguration*> TakeNext();

    const Settings& _settings;
    bool _isRunning = false;
    double _nextSwitchTime = -1;
    /// The slot that is switched next.
    int _typesIndex = 0;
    /// By slot: what is still to be shown, and what was worn before (null for an empty slot) until it is put back.
    std::array<std::vector<CharacterModuleConfiguration*>, EquipmentTypeCount> _configs;
    std::array<std::optional<CharacterModuleConfiguration*>, EquipmentTypeCount> _startEquipment{};
};

} // namespace halvorn
