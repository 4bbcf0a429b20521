#pragma once

#include "playtest/Fighter.h"
#include "playtest/MenuChoices.h"
#include "playtest/Newcomer.h"

#include "engine/input/VirtualDevices.h"

namespace halvorn {

/// The people at the machine. They look at the game's state and act through their devices alone.
class Bot {
public:
    /// The first player has `input`; the others have pads, with which they join at the first chance.
    Bot(InputKind input, int playerCount, DifficultyType difficulty, uint64_t seed);

    /// One frame's looking and pressing.
    void Act();

    /// Makes a player leave, or come back, at the next chance.
    void SetPresent(int slot, bool isPresent) { _players[slot].IsPresent = isPresent; }
    /// Makes everybody keep their hands off the controls in a fight.
    void SetIdle(bool isIdle) { _isIdle = isIdle; }
    /// Makes the first player fight as one who has never played, going by the hints alone.
    void SetNewcomer(bool isNewcomer) { _isNewcomer = isNewcomer; }
    /// Makes the players leave every offer, so that they fight with the builds they started with.
    void SetKeepsBuilds(bool keepsBuilds) { _choices.SetBuysNothing(keepsBuilds); }
    /// Opens the pause menu in a fight. It is closed again like any other panel.
    void Pause() { _players[0].Controls->Pause(); }

private:
    struct Player {
        std::unique_ptr<Hands> Controls;
        std::optional<Fighter> Mind;
        std::optional<Newcomer> Novice;
        bool IsPresent = true;
    };

    bool JoinOrLeave();
    void Fight();
    void LetGo();
    void UseMenus();

    std::vector<Player> _players;
    /// A first player on touch holds a pad that nobody presses, as the game never gives away the first player's last
    /// device and the touch screen is nobody's: without it the first pad to join would stay with them.
    std::optional<VirtualGamepad> _sparePad;
    MenuChoices _choices;
    /// It presses nothing before this frame, as a person takes a moment between presses.
    int _nextPressFrame = 0;
    /// Since it last let go of the controls.
    int _fightFrames = 0;
    bool _isIdle = false;
    bool _isNewcomer = false;
};

} // namespace halvorn
