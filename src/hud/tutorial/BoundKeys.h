#pragma once

#include <string>
#include <string_view>

namespace halvorn {

class PlayerInput;

/// Puts in place of each "{key:Action}" the names of the keys or buttons that the player has bound to that action of
/// the gameplay map in the scheme ("MouseKeyboard" or "Gamepad"), so that a hint names the player's own keys. A
/// direction composite reads "W A S D". Without a player, or for an action that nothing is bound to, it gives "?".
std::string FillInBoundKeys(std::string_view text, PlayerInput* input, std::string_view scheme);

} // namespace halvorn
