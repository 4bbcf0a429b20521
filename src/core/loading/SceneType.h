#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// The scenes of the game; an enumerator's name is its scene's name. `Init` opens with the application and is never
/// requested.
NAMED_ENUM(SceneType, Init = -1, Intro = 0, Menu = 1, Game = 2);

} // namespace halvorn
