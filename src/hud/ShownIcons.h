#pragma once

#include "engine/input/Control.h"

#include <string_view>

namespace halvorn {

class Locale;
class Texture;

// The pictures of controls as captions and the key settings show them: the icons of the input configuration, where
// the blank cap of a key whose cap carries a word has that word written on it in the interface's font. The word is
// looked up at each call, so a change of language shows at the next; in the language given, where there is one. Null
// where there is no icon.

Texture* ShownIcon(std::string_view path, std::string_view displayString);
Texture* ShownIconWithOutline(std::string_view path, std::string_view displayString, const Locale* language = nullptr);
/// The same for a pad of this family, whichever pad is current.
Texture* ShownIconWithOutline(std::string_view path, std::string_view displayString, GamepadFamily family);

} // namespace halvorn
