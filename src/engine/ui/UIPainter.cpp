/*
 * Turns pictures, particles, lines and text into quads and lines for the batch. Begin comes first
 * and sets the transform and colours that the draw calls use until the next Begin. Pictures are
 * cut into up to nine pieces and text into glyphs from the atlas, and all but lines end in
 * AddQuad, which works out the four corners.
 */
#include "engine/ui/UIPainter.h"

#include "engine/graphics/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace halvorn {
namespace {

constexpr Rect WholeTexture{{0, 0}, {1, 1}};
/// How far a text's shadow falls, as a share of the font size.
constexpr Vec2 ShadowOffset{0.04f, -0.08f};

// The first channel sits in the highest byte: 0xFF800040 gives 255, 128, 0 and 64.
Color Unpack(std::uint32_t rgba) {
    const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return Pixel{byte(24), byte(16), byte(8), byte(0)}.ToColor();
}

/// Halves go up, so that a shape keeps its size wherever it stands.
Vec2 ToWholePixels(Vec2 point) {
    // -1.5 becomes -1 and 1.5 becomes 2, so a width of 3 stays 3.
    return glm::floor(point + 0.5f);
}

} // namespace

void UIPainter::Begin(const UITransform& localToWorld, Color color, Color tint, float alpha) {
    _transform = localToWorld;
    // Kept apart from the full colour for glyphs with a colour of their own, which take on the
    // tint and the fading but not the widget's colour. The widget's alpha is already in here, so
    // the next line leaves it out.
    _modulation = tint.WithAlpha(Clamp01(tint.a * color.a) * alpha);
    _color = color.WithAlpha(1) * _modulation;
}

void UIPainter::DrawPicture(Brush brush, const Rect& area, float fill) {
    const float rightEdge = Lerp(area.Min.x, area.Max.x, fill);
    const auto* sprite = dynamic_cast<const Sprite*>(brush.Map);
    if (!sprite || sprite->Border() == Vec4(0)) {
        if (sprite)
            brush.Map = &sprite->AtSize(area.Size() * _transform.Scale());
        DrawPiece(brush, area, WholeTexture, rightEdge);
        return;
    }

    const Vec2 natural(sprite->Size());
    const Vec2 low(sprite->Border().x, sprite->Border().y);
    const Vec2 high(sprite->Border().z, sprite->Border().w);
    const Vec2 room = area.Size() / glm::max(low + high, Vec2(NoLength));
    // Borders larger than the area shrink together: 20 + 20 in a width of 30 gives 0.75, so each
    // side takes 15 and the middle column vanishes. One factor for both axes keeps the corners in
    // proportion.
    const float squeeze = Clamp01(std::min(room.x, room.y));
    const std::array<Vec2, 4> cuts{area.Min, area.Min + low * squeeze, area.Max - high * squeeze, area.Max};
    const std::array<Vec2, 4> uvs{Vec2(0), low / natural, 1.0f - high / natural, Vec2(1)};
    // Corners are drawn at their natural size, so the picture is chosen for that size and not for
    // the area's.
    brush.Map = &sprite->AtSize(natural * _transform.Scale());
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 3; ++x) {
            DrawPiece(brush, {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                      {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, rightEdge);
        }
    }
}

void UIPainter::DrawPiece(const Brush& brush, Rect area, Rect uv, float rightEdge) {
    // Cuts the texture along with the area, so that the picture is clipped and not squashed: an
    // edge at 25 in a piece from 0 to 100 keeps a quarter of its texture. A piece wholly beyond
    // the edge is left without width and dropped below.
    if (area.Max.x > rightEdge) {
        uv.Max.x = Lerp(uv.Min.x, uv.Max.x, InverseLerp(area.Min.x, area.Max.x, rightEdge));
        area.Max.x = rightEdge;
    }
    if (area.Max.x <= area.Min.x || area.Max.y <= area.Min.y)
        return;
    // Rounding the corners, not the size, lets neighbouring pieces meet on the same pixel. They
    // are then in screen space already, hence the empty transform. Turned pieces are not rounded.
    if (_transform.IsUpright())
        AddQuad(brush, {}, {ToWholePixels(_transform.Apply(area.Min)), ToWholePixels(_transform.Apply(area.Max))}, uv,
                _color);
    else
        AddQuad(brush, _transform, area, uv, _color);
}

void UIPainter::DrawParticle(const Texture* texture, const UITransform& pose, Vec2 size, Color color) {
    AddQuad({.Map = texture}, _transform * pose, {size * -0.5f, size * 0.5f}, WholeTexture, color * _color);
}

void UIPainter::DrawLine(Vec2 from, Vec2 to, float thickness) {
    // The ends are transformed here, so the thickness has to be scaled separately.
    _batch.AddLine(_transform.Apply(from), _transform.Apply(to), thickness * _transform.Scale().x, _color);
}

void UIPainter::DrawText(const TextLayout& layout, const Rect& area, Vec2 alignment, Color shadow) {
    // The whole shadow goes first, so that no glyph's shadow falls on its neighbour.
    if (shadow.a > 0)
        DrawGlyphs(layout, area, alignment, &shadow);
    DrawGlyphs(layout, area, alignment, nullptr);
}

void UIPainter::DrawGlyphs(const TextLayout& layout, const Rect& area, Vec2 alignment, const Color* shadow) {
    const float pixelsPerUnit = _transform.Scale().y;
    if (pixelsPerUnit <= 0)
        return;
    // Glyphs are measured in screen pixels, so they are placed in a space that only turns and moves them.
    const UITransform turn{_transform.X / pixelsPerUnit, _transform.Y / pixelsPerUnit, glm::floor(_transform.Origin)};
    // Gives back the fraction that the floor above took off: 10.75 becomes 10 there and 0.75 here.
    // Turned text does without it.
    const Vec2 origin = turn.IsUpright() ? _transform.Origin - turn.Origin : Vec2(0);
    const Brush brush{.Map = &_glyphs.Picture()};
    const Vec2 atlasSize(brush.Map->Size());
    // An alignment of 0 means left and top, 1 right and bottom.
    const float top = area.Max.y - (area.Size().y - layout.Height()) * alignment.y;

    for (const TextLayout::Line& line : layout.Lines()) {
        Vec2 pen{area.Min.x + (area.Size().x - line.Width) * alignment.x, top - line.Baseline};
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const TextLayout::Glyph& glyph = layout.Glyphs()[i];
            const TextStyle& style = layout.Characters()[i].Style;
            const float pixelSize = style.Size * layout.Scale() * pixelsPerUnit;
            const Vec2 at = origin + pen * pixelsPerUnit;
            // Moves on before the empty slot is skipped, so that a glyph without a picture still
            // takes up its width.
            pen.x += glyph.Advance * layout.Scale();

            // The fraction of a pixel selects a glyph picture shifted by that much; with four
            // steps, 7.6 would select step 2. That is why x is only floored when the corner is
            // set, while y is rounded.
            const int shift = FloorToInt((at.x - std::floor(at.x)) * GlyphAtlas::ShiftsPerPixel);
            // Sizes are looked up in half pixels, so 12.3 and 12.5 both ask for 25.
            const GlyphAtlas::Slot slot =
                _glyphs.Find({glyph.Face, glyph.Index, RoundToInt(pixelSize * 2), shift, style.Italic});
            if (slot.Width == 0)
                continue;

            const Vec2 size(slot.Width, slot.Height);
            const Vec2 source(slot.X, slot.Y);
            const Vec2 corner = glm::floor(at + Vec2(0, 0.5f)) + Vec2(slot.Left, slot.Bottom) +
                                (shadow ? ToWholePixels(ShadowOffset * pixelSize) : Vec2(0));
            // The shadow's alpha is multiplied by that of the ink, so it fades with its glyph.
            const Color ink = style.Rgba ? Unpack(*style.Rgba) * _modulation : _color;
            AddQuad(brush, turn, {corner, corner + size}, {source / atlasSize, (source + size) / atlasSize},
                    shadow ? shadow->WithAlpha(shadow->a * ink.a) : ink);
        }
    }
}

void UIPainter::AddQuad(const Brush& brush, const UITransform& transform, const Rect& area, const Rect& uv,
                        Color color) {
    const Pixel tint = Pixel::From(color);
    // The corners run from the lower left through the lower right and upper right to the upper
    // left.
    _batch.AddQuad(brush, {{{transform.Apply(area.Min), uv.Min, tint},
                            {transform.Apply(Vec2(area.Max.x, area.Min.y)), {uv.Max.x, uv.Min.y}, tint},
                            {transform.Apply(area.Max), uv.Max, tint},
                            {transform.Apply(Vec2(area.Min.x, area.Max.y)), {uv.Min.x, uv.Max.y}, tint}}});
}

} // namespace halvorn
