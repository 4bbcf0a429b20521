#pragma once

#include "engine/models/Solid.h"

#include <optional>
#include <string_view>
#include <vector>

namespace halvorn {

class LineReader;

/// Reads the part of a line that says what a shape is: its kind, its measures, and the words that change its form.
class ShapeReader {
public:
    /// Reads the measures that follow the kind. Throws a LineError for an unknown kind.
    ShapeReader(std::string_view kind, LineReader& line);

    /// Takes "bevel", "sides", "taper", "lean" or "rough" with its numbers, when one of them comes next.
    bool ReadOption(LineReader& line);
    /// The shape about the origin, upright.
    Solid Build() const;

private:
    enum class Family { Loft, Lathe, Hoop, Ball, Dome, Plate, Rod };

    Solid BuildPlain() const;
    Solid BuildLoft() const;
    Solid BuildRound(float firstLatitude) const;
    Solid BuildRod() const;
    std::vector<Vec2> Outline() const;

    Family _family = Family::Loft;
    std::vector<std::vector<float>> _rows;
    Vec3 _size{0};
    std::optional<float> _bevel;
    std::optional<int> _sides;
    Vec2 _taper{1};
    Vec2 _lean{0};
    float _roughness = 0;
};

} // namespace halvorn
