/*
 * Gathers a frame's shapes as triangles in one vertex list, divided into runs that share a brush
 * and a clip area. Lines and rectangles become quads, quads become triangles, and AddTriangles
 * alone writes vertices and runs. The clip on top of the stack applies to whatever is added next.
 */
#include "engine/graphics/Batch2D.h"

#include "engine/base/Capacity.h"

namespace halvorn {

void Batch2D::AddRect(const Brush& brush, Vec2 min, Vec2 max, const Color& tint, Vec2 uvMin, Vec2 uvMax) {
    const Pixel color = Pixel::From(tint);
    AddQuad(brush, {{{min, uvMin, color},
                     {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
                     {max, uvMax, color},
                     {{max.x, min.y}, {uvMax.x, uvMin.y}, color}}});
}

void Batch2D::AddQuad(const Brush& brush, const std::array<Vertex2D, 4>& corners) {
    // Splits the quad along the diagonal from corner 0 to corner 2, which is why the corners must
    // follow the edge.
    AddTriangles(brush, std::array{corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

void Batch2D::AddTriangles(const Brush& brush, std::span<const Vertex2D> vertices) {
    const std::optional<Rect> clip = _clips.empty() ? std::nullopt : std::optional(_clips.back());
    // Only the last run may grow, since joining an earlier one would change the drawing order.
    // Brushes A, B, A therefore make three runs.
    if (_runs.empty() || _runs.back().Fill != brush || _runs.back().Clip != clip) {
        NoteIfFull(_runs, _runsPassedRoom, "The interface's runs of shapes");
        _runs.push_back({brush, clip, static_cast<int>(_vertices.size()), 0});
    }
    NoteIfFull(_vertices, _verticesPassedRoom, "The interface's vertices", vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _runs.back().VertexCount += static_cast<int>(vertices.size());
}

void Batch2D::AddLine(Vec2 from, Vec2 to, float width, const Color& color) {
    const Vec2 along = Normalized(to - from);
    const Vec2 across(-along.y, along.x);
    // A solid core between two strips, each one pixel wide, that fade to nothing.
    const float core = std::max(width - 1, 0.f) / 2;
    // Below one pixel the line gets fainter instead of thinner. A width of 3 gives offsets -2, -1,
    // 1, 2 at full strength; a width of 0.5 gives a core of 0 and half the alpha.
    const Pixel solid = Pixel::From(color.WithAlpha(color.a * Clamp01(width)));
    const Pixel clear = Pixel::From(color.WithAlpha(0));
    const std::array offsets{-core - 1, -core, core, core + 1};
    const std::array tints{clear, solid, solid, clear};
    for (size_t strip = 0; strip + 1 < offsets.size(); ++strip) {
        const auto corner = [&](Vec2 end, size_t edge) {
            return Vertex2D{end + across * offsets[edge], {}, tints[edge]};
        };
        AddQuad({}, {corner(from, strip), corner(from, strip + 1), corner(to, strip + 1), corner(to, strip)});
    }
}

void Batch2D::PushClip(const Rect& area) {
    const Rect outer = _clips.empty() ? area : _clips.back();
    const Vec2 min = glm::max(area.Min, outer.Min);
    NoteIfFull(_clips, _clipsPassedRoom, "The interface's clip areas");
    // Each entry is already cut to the one below, so the top alone is enough. The outer max keeps
    // areas that do not meet from turning inside out: 0 to 10 within 20 to 30 becomes 20 to 20,
    // which is empty.
    _clips.push_back({min, glm::max(min, glm::min(area.Max, outer.Max))});
}

void Batch2D::PopClip() {
    if (!_clips.empty())
        _clips.pop_back();
}

void Batch2D::Reserve(size_t vertices, size_t runs, size_t clips) {
    _vertices.reserve(vertices);
    _runs.reserve(runs);
    _clips.reserve(clips);
}

void Batch2D::Clear() {
    // Clearing a vector keeps its capacity, so the room from Reserve serves the next frame too.
    _vertices.clear();
    _runs.clear();
    _clips.clear();
}

} // namespace halvorn
