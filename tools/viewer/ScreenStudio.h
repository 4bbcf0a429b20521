#pragma once

#include "engine/graphics/Image.h"

#include <string>
#include <vector>

namespace halvorn {

class Engine;
class UILayout;

/// The state that a screen is pictured in. Widgets are named by path; a layout that lacks one passes it over.
struct ScreenOptions {
    std::string Locale = "en";
    std::vector<std::string> Shown;
    std::vector<std::string> Hidden;
    std::string Focused;
    /// Submit is pressed on the focused widget.
    bool Submits = false;
};

/// A screenshot of a layout's widgets, without the game's controllers, once its animations have got going.
Image ShootScreen(Engine& engine, const UILayout& layout, const ScreenOptions& options);

} // namespace halvorn
