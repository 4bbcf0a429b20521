#include "engine/ui/LetteredPictures.h"

#include "engine/text/Font.h"

namespace halvorn {
namespace {

/// The pictures are made at this many pixels for each unit of their drawing, to stay sharp on large screens.
constexpr int PixelsPerUnit = 2;

} // namespace

Texture& LetteredPictures::Get(const Texture& blank, const std::string& word, const LetteringStyle& style) {
    const auto known = _pictures.find(std::pair(&blank, word));
    if (known != _pictures.end())
        return *known->second;
    const Vec2 scale(PixelsPerUnit);
    Image pixels = blank.Paint(blank.Size() * PixelsPerUnit);
    // The box is measured from the top, and pixels from the bottom.
    const Vec4 box = style.Box;
    const float height = static_cast<float>(blank.Height());
    const Rect place{Vec2(box.x, height - box.y - box.w) * scale, Vec2(box.x + box.z, height - box.y) * scale};
    WriteOnto(pixels, place, word, _fonts.Default().Face(true), style.Ink, style.Symbols);
    auto picture = std::make_unique<Texture>(std::move(pixels), TextureFilter::Mipmapped);
    return *_pictures.emplace(std::pair(&blank, word), std::move(picture)).first->second;
}

} // namespace halvorn
