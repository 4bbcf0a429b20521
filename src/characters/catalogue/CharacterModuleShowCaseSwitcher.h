#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace halvorn {

class CharacterModuleConfiguration;
class Fields;

/// A show for the menu: it puts every module of the catalogue on the first player, slot after slot in quick
/// succession, and ends with the modules that the player began with.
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
    void Update() override;
    void DealModules();
    /// Moves to the next slot that is not ignored. False when all are.
    bool NextSlot();
    bool IsIgnored(int slot) const;
    /// Null when the show is over. It may move on to another slot.
    CharacterModuleConfiguration* TakeNext();

    const Settings& _settings;
    bool _isRunning = false;
    double _nextSwitchTime = -1;
    /// The slot that is switched next.
    int _typesIndex = 0;
    /// By slot: what is still to be shown, and what was worn before.
    std::array<std::vector<CharacterModuleConfiguration*>, EquipmentTypeCount> _configs;
    std::array<CharacterModuleConfiguration*, EquipmentTypeCount> _startEquipment{};
};

} // namespace halvorn
