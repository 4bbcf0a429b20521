#pragma once

#include "players/AbstractPlayerData.h"

#include <vector>

namespace halvorn {

class InputDevice;
class PlayerController;

/// One of the four local players' slots: the build, the score of the run, and what is only known while the game runs.
/// The slots of the save record stay where they are for the life of the application.
class PlayerData final : public AbstractPlayerData {
public:
    /// An empty record, such as a free line of the highscore table.
    PlayerData() : AbstractPlayerData(0) {}
    PlayerData(int index, const Loadout& defaultEquipment);

    /// Becomes a copy of another's build and score, for the results and the highscores. The start character is not
    /// copied.
    void CopyFrom(int index, const PlayerData& source);

    /// The player's robot in the current scene, or null.
    PlayerController* CurrentInstance() const;
    void SetCurrentInstance(PlayerController* robot);
    AbstractPlayerController* Robot() const override;

    /// These modules, no items, no score and no cause of death. Nothing is initialised.
    void LoadDefaults(const Loadout& defaultEquipment);
    /// For debugging: the build of an event boss of that level.
    void LoadRandom(int level);
    /// Whether any start character begins with this module in this slot.
    static bool IsDefault(int equipmentIndex, std::string_view guid);
    /// Changes the start character. Modules that are nobody's default and the first two items stay, without upgrades.
    void SetDefaultEquipment(halvorn::StartCharacterType type);
    void ResetHealth() { Health = Shield = 1; }

    void Describe(Fields& fields) override;

    halvorn::StartCharacterType StartCharacterType = halvorn::StartCharacterType::Pimsel;
    int Points = 0;
    int KillCount = 0;
    float DamageCount = 0;

    /// The devices that drive this player. This and what follows is not saved.
    std::vector<InputDevice*> Devices;
    std::string KilledBy;
    /// Shares of the maximum, kept while the player is away from a level.
    float Health = 1;
    float Shield = 1;

private:
    friend class SaveData;

    halvorn::StartCharacterType RepairCharacter() const override { return StartCharacterType; }

    Handle<PlayerController> _currentInstance;
};

} // namespace halvorn
