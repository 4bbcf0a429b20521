#pragma once

#include "engine/graphics/Image.h"
#include "engine/math/Geometry.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace halvorn {

class Texture;

/// A corner of something flat: screen pixels from the bottom left, a texture coordinate (v runs upward), a tint.
struct Vertex2D {
    Vec2 Position{0};
    Vec2 Uv{0};
    Pixel Tint{255, 255, 255, 255};
};

/// What flat shapes are filled with. Shapes that follow one another with the same brush share a draw call.
struct Brush {
    /// Null for plain colour. It must last until the frame has been drawn.
    const Texture* Map = nullptr;
    /// Turns the texture's hues by a share of the full circle.
    float Hue = 0;
    /// 0 shows the texture in greys.
    float Saturation = 1;
    /// Shows softly through the texture's clear areas, strongest in the middle.
    Color Backdrop{0, 0, 0, 0};
    /// Drawn around the texture's opaque areas, so many screen pixels wide, within the shape.
    Color Outline{0, 0, 0, 0};
    float OutlineWidth = 2;

    bool operator==(const Brush&) const = default;
};

/// Collects a frame's flat shapes, to be drawn over the world in the order given.
class Batch2D {
public:
    /// A run of triangles that needs one draw call.
    struct Run {
        Brush Fill;
        std::optional<Rect> Clip;
        int FirstVertex = 0;
        int VertexCount = 0;
    };

    /// An upright rectangle between two corners, showing the texture between two coordinates.
    void AddRect(const Brush& brush, Vec2 min, Vec2 max, const Color& tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    /// Any four corners, in order around the edge.
    void AddQuad(const Brush& brush, const std::array<Vertex2D, 4>& corners);
    /// Three vertices a triangle, wound either way.
    void AddTriangles(const Brush& brush, std::span<const Vertex2D> vertices);
    /// A line with smooth edges.
    void AddLine(Vec2 from, Vec2 to, float width, const Color& color);

    /// Hides what is added outside a screen rectangle, and outside those pushed before it, until PopClip.
    void PushClip(const Rect& area);
    void PopClip();

    void Clear();
    /// Takes room for a frame's shapes, so that a frame with no more than these asks the heap for nothing.
    void Reserve(size_t vertices, size_t runs, size_t clips);
    std::span<const Vertex2D> Vertices() const { return _vertices; }
    std::span<const Run> Runs() const { return _runs; }

private:
    std::vector<Vertex2D> _vertices;
    std::vector<Run> _runs;
    std::vector<Rect> _clips;
    /// Whether each list has passed its room, which is said once.
    bool _verticesPassedRoom = false;
    bool _runsPassedRoom = false;
    bool _clipsPassedRoom = false;
};

} // namespace halvorn
