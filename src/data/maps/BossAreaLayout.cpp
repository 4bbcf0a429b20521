/*
 * Turns a boss area's drawn rows into the image that is stamped into a level, and checks that the
 * drawing works as an arena. Finish builds the image and has to run before Verify, whose search
 * for a way out takes its grid size from that image. Both read the rows through SymbolAt, by
 * offsets from the middle with x to the right and y up.
 */
#include "data/maps/BossAreaLayout.h"

#include <optional>

#include "engine/assets/Fields.h"
#include "engine/navigation/NavigationGrid.h"

namespace halvorn {
namespace {

constexpr char Keep = ' ';
constexpr char Wall = '#';
constexpr char Floor = '.';
constexpr char AreaFloor = 'o';
constexpr char Entrance = '=';
constexpr char Barred = 'x';

/// A larger area could break through the level's border.
constexpr size_t MaximumSize = 63;

/// Red opens or closes the floor, low green blocks it, and blue marks the area when high and its entrance when low.
std::optional<Pixel> PixelOf(char symbol) {
    switch (symbol) {
    case Keep: return Pixel{128, 128, 128, 255};
    case Wall: return Pixel{0, 128, 255, 255};
    case Floor: return Pixel{255, 128, 128, 255};
    case AreaFloor: return Pixel{255, 128, 255, 255};
    case Entrance: return Pixel{255, 128, 0, 255};
    case Barred: return Pixel{255, 0, 255, 255};
    default: return std::nullopt;
    }
}

} // namespace

bool BossAreaLayout::IsAreaFloor(IVec2 offset) const {
    return SymbolAt(offset) == AreaFloor;
}

void BossAreaLayout::Describe(Fields& fields) {
    FIELD(_rows).Count(1, MaximumSize);
}

void BossAreaLayout::Finish(AssetProblems& problems) {
    // Five rows give radius 2 and a true middle, row 2. Four would give radius 2 as well, and
    // offset y = -2 would find no row.
    problems.Require(_rows.size() % 2 == 1, "rows", "needs an odd number of rows, so that one is the middle");
    for (const std::string& row : _rows)
        problems.Require(row.size() <= _rows.size(), "rows", "no row may be longer than the drawing is high");

    _pixels = Image(IVec2(static_cast<int>(_rows.size())));
    for (int y = 0; y < _pixels.Height(); ++y) {
        for (int x = 0; x < _pixels.Width(); ++x) {
            const char symbol = SymbolAt(IVec2(x, y) - Radius());
            if (const std::optional<Pixel> pixel = PixelOf(symbol))
                _pixels.Set(x, y, *pixel);
            else
                problems.Add("rows", fmt::format("'{}' means nothing", symbol));
        }
    }
}

void BossAreaLayout::Verify(AssetProblems& problems) {
    bool isInsideCircle = true;
    bool isClosed = true;
    for (int y = -Radius(); y <= Radius(); ++y) {
        for (int x = -Radius(); x <= Radius(); ++x) {
            // With radius 2, (2, 0) may be drawn since 4 <= 4, but (2, 1) must be blank since 5 >
            // 4.
            isInsideCircle &= SymbolAt({x, y}) == Keep || x * x + y * y <= Radius() * Radius();
            isClosed &= !LeaksAt({x, y});
        }
    }
    problems.Require(isInsideCircle, "rows", "whatever lies outside the inscribed circle is lost when it is turned");
    problems.Require(isClosed, "rows", "the area may border only on walls and on its entrance");
    problems.Require(IsAreaFloor({0, 0}) && IsJoinedToOutside(), "rows", "the middle must be floor with a way out");
}

// A negative index becomes huge when cast, so one size check covers all sides and short rows. With
// five rows, offset y = -2 gives row 4, which puts the last row first in the image.
char BossAreaLayout::SymbolAt(IVec2 offset) const {
    const auto row = static_cast<size_t>(Radius() - offset.y);
    const auto column = static_cast<size_t>(Radius() + offset.x);
    return row < _rows.size() && column < _rows[row].size() ? _rows[row][column] : Keep;
}

// Diagonal neighbours count, and so does the drawing's edge, because SymbolAt reads blanks beyond
// it.
bool BossAreaLayout::LeaksAt(IVec2 offset) const {
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            const char neighbour = SymbolAt(offset + IVec2(x, y));
            if (IsAreaFloor(offset) && (neighbour == Keep || neighbour == Floor))
                return true;
        }
    }
    return false;
}

bool BossAreaLayout::IsJoinedToOutside() const {
    NavigationGrid grid(_pixels.Width(), _pixels.Height(), 1);
    for (int index = 0; index < grid.CellCount(); ++index) {
        const char symbol = SymbolAt(grid.CellOf(index) - Radius());
        grid.SetOpen(grid.CellOf(index), symbol != Wall && symbol != Barred);
    }
    // The circle rule keeps the corners blank, so a path from the middle to cell (0, 0) has left
    // the area.
    return grid.ReachableFrom(IVec2(Radius())).IsOpen({0, 0});
}

} // namespace halvorn
