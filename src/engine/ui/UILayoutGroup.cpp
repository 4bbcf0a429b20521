/*
 * Works out, for one axis at a time, how much room a group's children need and where each of them
 * goes. Measure sums up the children's stored wishes, and Place shares out the real length along
 * the flow, across it or in grid cells, writing each result into the child through Put. In a grid
 * the width must be placed before the height is measured, because the column count found there
 * decides the number of rows.
 */
#include "engine/ui/UILayoutGroup.h"

#include "engine/assets/Fields.h"

#include <algorithm>

namespace halvorn {
namespace {

/// The share of the free room that comes before what is aligned.
float ShareBefore(UIAlign align) {
    // Stretch counts as the middle, so what cannot be stretched or spread, such as a lone child
    // along the flow, is centred.
    return align == UIAlign::Start ? 0 : align == UIAlign::End ? 1 : 0.5f;
}

// There is one gap fewer than cells: three cells of 10 with a spacing of 2 take 34. A cell of 0
// gives the gaps alone. The count must be at least 1, or the result is negative.
float LengthOfCells(int count, float cell, float spacing) {
    return static_cast<float>(count) * (cell + spacing) - spacing;
}

} // namespace

/// What a group's children ask for on one axis.
struct UILayoutGroup::Demand {
    float Largest = 0;
    /// Summed over the children that do not grow, and over those of them that can give way.
    float Fixed = 0;
    float Yielding = 0;
    float Growth = 0;
    /// The length for each unit of growth that gives every growing child what it wants.
    float LengthPerGrowth = 0;

    Demand(Children children, int axis) {
        for (const UIRect* child : children) {
            const float wanted = child->_wanted[axis];
            Largest = std::max(Largest, wanted);
            if (child->_settings.Grow > 0) {
                Growth += child->_settings.Grow;
                // Children that want 30 at growth 1 and 40 at growth 2 need 30 and 20 a unit. The
                // larger wins, so together they ask for 3 * 30 = 90 and get 30 and 60.
                LengthPerGrowth = std::max(LengthPerGrowth, wanted / child->_settings.Grow);
            } else {
                Fixed += wanted;
                Yielding += child->Yields(axis) ? wanted : 0;
            }
        }
    }
};

void UILayoutGroup::Settings::Describe(Fields& fields) {
    FIELD(Flow);
    FIELD(Spacing);
    FIELD(Padding);
    FIELD(Align);
    FIELD(Justify);
    FIELD(Columns).Min(0);
}

UILayoutGroup::UILayoutGroup(const Settings& settings)
    : UIWidget(UpdateStage::Never, LateStage::Never), _settings(settings) {}

float UILayoutGroup::Measure(Children children, int axis) const {
    const Demand demand(children, axis);
    const int count = static_cast<int>(children.size());
    // Across the flow and in a stack the largest child alone decides.
    float length = demand.Largest;
    if (count > 0 && RunsAlong(axis)) {
        length = demand.Fixed + demand.Growth * demand.LengthPerGrowth + LengthOfCells(count, 0, _settings.Spacing);
    } else if (count > 0 && _settings.Flow == UIFlow::Grid) {
        // Rounds up: seven children in three columns make (7 + 2) / 3 = 3 rows. Without a fixed
        // column count the width asked for is that of all children in one row.
        const int rows = (count + _placedColumns - 1) / _placedColumns;
        length = LengthOfCells(axis == 1               ? rows
                               : _settings.Columns > 0 ? _settings.Columns
                                                       : count,
                               demand.Largest, _settings.Spacing);
    }
    return length + PaddingOf(axis);
}

void UILayoutGroup::Place(Children children, int axis, float length) {
    if (children.empty())
        return;
    const float room = std::max(0.0f, length - PaddingOf(axis));
    if (_settings.Flow == UIFlow::Grid)
        PlaceCells(children, axis, room);
    else if (RunsAlong(axis))
        PlaceAlong(children, axis, room);
    else
        PlaceAcross(children, axis, room);
}

void UILayoutGroup::PlaceAlong(Children children, int axis, float room) const {
    const Demand demand(children, axis);
    const int count = static_cast<int>(children.size());
    const float gaps = LengthOfCells(count, 0, _settings.Spacing);
    const float spare = room - gaps - demand.Fixed;
    // Only the children that can give way make up for a shortage. With a room of 100, no gaps and
    // 120 wanted, 80 of it yielding, the factor is 1 - 20 / 80 = 0.75, and 60 + 40 fit again.
    const float squeeze = spare < 0 && demand.Yielding > 0 ? Clamp01(1 + spare / demand.Yielding) : 1;
    const auto lengthOf = [&](const UIRect& child) {
        const float length = child._settings.Grow > 0 ? spare * child._settings.Grow / demand.Growth
                                                      : child._wanted[axis] * (child.Yields(axis) ? squeeze : 1);
        return child.Limited(length, axis);
    };

    // Measured anew from the final lengths, because a child's limits can leave room over or take
    // more than its share. It can be negative; spreading then adds nothing, while centred children
    // stick out equally at both ends.
    float free = room - gaps;
    for (const UIRect* child : children)
        free -= lengthOf(*child);
    const bool spreads = _settings.Justify == UIAlign::Stretch && count > 1;
    const float gap = _settings.Spacing + (spreads ? std::max(0.0f, free) / static_cast<float>(count - 1) : 0);
    float start = spreads ? 0 : free * ShareBefore(_settings.Justify);
    for (UIRect* child : children) {
        const float length = lengthOf(*child);
        Put(*child, axis, start, length, room);
        start += length + gap;
    }
}

void UILayoutGroup::PlaceAcross(Children children, int axis, float room) const {
    for (UIRect* child : children) {
        const float length = LengthIn(*child, axis, room);
        Put(*child, axis, (room - length) * ShareBefore(_settings.Align), length, room);
    }
}

void UILayoutGroup::PlaceCells(Children children, int axis, float room) {
    float cell = Demand(children, axis).Largest;
    float start = 0;
    if (axis == 0) {
        // The extra spacing makes up for the last cell having no gap after it: a room of 100 with
        // cells of 30 and a spacing of 5 gives 105.5 / 35, so 3 columns. The half unit keeps a row
        // that only just fits from losing a column to rounding, and the lower bound of 1 prevents
        // a division by zero.
        const int fitting = FloorToInt((room + _settings.Spacing + 0.5f) / std::max(1.0f, cell + _settings.Spacing));
        _placedColumns =
            _settings.Columns > 0 ? _settings.Columns : ClampInt(fitting, 1, static_cast<int>(children.size()));
        // Four columns in a room of 100 with a spacing of 5 become 105 / 4 - 5 = 21.25 wide, which
        // fills the row exactly.
        if (_settings.Columns > 0 && _settings.Align == UIAlign::Stretch)
            cell = (room + _settings.Spacing) / static_cast<float>(_settings.Columns) - _settings.Spacing;
        start = (room - LengthOfCells(_placedColumns, cell, _settings.Spacing)) * ShareBefore(_settings.Justify);
    }
    int index = 0;
    for (UIRect* child : children) {
        // With three columns, the child at index 4 lands in column 1 of row 1. The height pass
        // reuses the columns that the width pass chose, and its start stays 0, so rows begin at
        // the top.
        const auto place = static_cast<float>(axis == 0 ? index % _placedColumns : index / _placedColumns);
        const float length = LengthIn(*child, axis, cell);
        Put(*child, axis, start + place * (cell + _settings.Spacing) + (cell - length) * ShareBefore(_settings.Align),
            length, room);
        ++index;
    }
}

float UILayoutGroup::LengthIn(const UIRect& child, int axis, float room) const {
    const float wanted = child._wanted[axis];
    if (child.Fits(axis) && _settings.Align == UIAlign::Stretch)
        return child.Limited(room, axis);
    // A child that can give way shrinks to the room but is not widened; any other keeps its wish
    // even if it sticks out.
    return child.Yields(axis) ? child.Limited(std::min(wanted, room), axis) : wanted;
}

void UILayoutGroup::Put(UIRect& child, int axis, float start, float length, float room) const {
    // y points up while start counts from the top: in a room of 100, a child of 20 that starts at
    // 10 has its lower edge at 70 above the bottom padding.
    child._placedCorner[axis] = _settings.Padding[axis] + (axis == 0 ? start : room - start - length);
    child._placedSize[axis] = length;
}

} // namespace halvorn
