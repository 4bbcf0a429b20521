#pragma once

#include "control/InGameInterface.h"

#include <functional>
#include <string>
#include <string_view>

namespace halvorn {

/// Whether the first player's robot can do what the gameplay action of this name is for: a hand's fire wants a weapon
/// in that hand, and a module's button an ability on that module. Everything else, and anything outside a level, can
/// be done.
bool CanFirstRobotPerform(std::string_view action);
/// The same for a stick or button of the overlay.
bool CanFirstRobotPerform(ParticleUIElementType element);

/// Keeps the words between "{if:Action}" and "{/if}" only where `canPerform` allows the action, so that a hint names
/// only what the player's own robot can do. Such parts do not nest.
std::string KeepWhatCanBePerformed(std::string_view text, const std::function<bool(std::string_view)>& canPerform);

} // namespace halvorn
