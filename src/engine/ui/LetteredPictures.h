#pragma once

#include "engine/graphics/Texture.h"
#include "engine/text/Lettering.h"

#include <map>
#include <memory>
#include <string>

namespace halvorn {

class FontLibrary;

/// Blank pictures with a word written across them in the interface's bold face, such as the names on keys' caps. Each
/// is painted once for each blank and word, and lives as long as this.
class LetteredPictures {
public:
    explicit LetteredPictures(const FontLibrary& fonts) : _fonts(fonts) {}

    /// The blank with the word on it. A blank is always lettered in one style, so the style is not remembered with it.
    Texture& Get(const Texture& blank, const std::string& word, const LetteringStyle& style);

private:
    const FontLibrary& _fonts;
    std::map<std::pair<const Texture*, std::string>, std::unique_ptr<Texture>, std::less<>> _pictures;
};

} // namespace halvorn
