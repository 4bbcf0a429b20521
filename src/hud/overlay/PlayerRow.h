#pragma once

#include "data/enums/CharacterEnums.h"
#include "hud/ParticleUIElement.h"

#include <deque>

namespace halvorn {

class PassiveIconPool;

/// The six module buttons of a player after the first, along the edge of the screen from their corner.
class PlayerRow {
public:
    PlayerRow(OverlayCanvas& canvas, int playerIndex);

    /// Gives the places the icons of the save slot's build, while the level loads. The player may join only later.
    void PrepareActionsOtherPlayers();
    /// The same for the pictures of their device's buttons, once the robot exists.
    void PreloadInputCaptions();
    /// For a player who joins during the level, or after a change of language: the pictures of their device's buttons,
    /// from those prepared while the level loaded. A picture that was not prepared leaves its place as it is; a place
    /// whose picture changes is hidden until the row is shown again.
    void TakeInputCaptions(const PassiveIconPool& pictures);
    /// A module without a place is ignored.
    void Bind(const ActionConfiguration& action, int actionId, EquipmentType module);

    void Show();
    /// Also forgets the action slots.
    void Hide();
    void UpdateScalingAndOffsets();
    const ParticleUIElement& Button(int place) const { return _buttons[place]; }

private:
    OverlayCanvas& _canvas;
    int _playerIndex;
    std::deque<ParticleUIElement> _buttons;
};

} // namespace halvorn
