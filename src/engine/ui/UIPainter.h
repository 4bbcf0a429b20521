#pragma once

#include "engine/graphics/Batch2D.h"
#include "engine/ui/UITransform.h"

namespace halvorn {

class GlyphAtlas;
class TextLayout;

/// Turns shapes in a widget's local space into the screen's triangles. Upright shapes land on whole pixels.
class UIPainter {
public:
    UIPainter(Batch2D& batch, GlyphAtlas& glyphs) : _batch(batch), _glyphs(glyphs) {}

    /// Both hold for everything drawn from here on; `alpha` is that of the groups above the widget.
    void Begin(const UITransform& localToWorld, Color color, Color tint, float alpha);

    /// Fills an area with the brush's texture, nine-sliced when that is a sprite with a border.
    /// Only the share `fill` from the left shows.
    void DrawPicture(Brush brush, const Rect& area, float fill = 1);
    /// A whole texture on a rectangle that has a pose of its own, and is not moved to whole pixels.
    void DrawParticle(const Texture* texture, const UITransform& pose, Vec2 size, Color color);
    void DrawLine(Vec2 from, Vec2 to, float thickness);
    /// `alignment` is the share of the free room that lies to the left of, and above, the text.
    void DrawText(const TextLayout& layout, const Rect& area, Vec2 alignment, Color shadow);

private:
    void DrawPiece(const Brush& brush, Rect area, Rect uv, float rightEdge);
    void DrawGlyphs(const TextLayout& layout, const Rect& area, Vec2 alignment, const Color* shadow);
    void AddQuad(const Brush& brush, const UITransform& transform, const Rect& area, const Rect& uv, Color color);

    Batch2D& _batch;
    GlyphAtlas& _glyphs;
    UITransform _transform;
    /// The widget's colour with its tint and alpha, and the same without its own hue, for coloured stretches of text.
    Color _color;
    Color _modulation;
};

} // namespace halvorn
