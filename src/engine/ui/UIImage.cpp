/*
 * Works out the size an image asks for and the rectangle it fills, then hands a brush to the
 * painter. The stored brush supplies the effects, and the texture is chosen at each paint, so an
 * override can come and go.
 */
#include "engine/ui/UIImage.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIPainter.h"

namespace halvorn {
namespace {

/// The size that a picture asks for. Plain colour and nine-sliced sprites take whatever they are given.
Vec2 NaturalSize(const Texture* texture) {
    const auto* sprite = dynamic_cast<const Sprite*>(texture);
    return !texture || (sprite && sprite->Border() != Vec4(0)) ? Vec2(0) : Vec2(texture->Size());
}

Rect LargestOfShape(Vec2 shape, const Rect& area) {
    // A 200 by 100 shape in a 300 by 300 area gives factors of 1.5 and 3, so it becomes 300 by
    // 150, centred. Raising each side to at least 1 avoids dividing by zero.
    const Vec2 factors = area.Size() / glm::max(shape, Vec2(1));
    const Vec2 half = shape * std::min(factors.x, factors.y) * 0.5f;
    return {area.Center() - half, area.Center() + half};
}

} // namespace

void UIImage::Settings::Describe(Fields& fields) {
    UIGraphic::Settings::Describe(fields);
    fields("sprite", Picture);
    FIELD(Fill).Range(0, 1);
    FIELD(KeepsAspect);
    FIELD(NeedsSprite);
    fields("hue", Effects.Hue);
    fields("saturation", Effects.Saturation).Min(0);
    fields("backdrop", Effects.Backdrop);
    fields("outline", Effects.Outline);
    fields("outlineWidth", Effects.OutlineWidth).Min(0);
}

UIImage::UIImage(const Settings& settings)
    : UIGraphic(settings), _sprite(settings.Picture), _fill(settings.Fill), _keepsAspect(settings.KeepsAspect),
      _needsSprite(settings.NeedsSprite), _brush(settings.Effects) {}

float UIImage::PreferredWidth() {
    return NaturalSize(_sprite).x;
}

float UIImage::PreferredHeight(float width) {
    // Measures the image's own sprite, even while an override is shown.
    const Vec2 natural = NaturalSize(_sprite);
    // A 200 by 100 picture given a width of 300 asks for a height of 150.
    return _keepsAspect && natural.x > 0 ? width * natural.y / natural.x : natural.y;
}

void UIImage::Paint(UIPainter& painter, const Rect& area) {
    Brush brush = _brush;
    brush.Map = _overrideSprite ? _overrideSprite : _sprite;
    // Without a texture the area is still drawn, unless a sprite is required.
    if (brush.Map || !_needsSprite)
        painter.DrawPicture(brush, brush.Map && _keepsAspect ? LargestOfShape(brush.Map->Size(), area) : area, _fill);
}

} // namespace halvorn
