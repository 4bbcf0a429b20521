#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/ui/UIWidget.h"

#include <span>

namespace halvorn {

/// A row runs to the right, a column downwards and a grid in reading order. A stack lays its children over each other.
NAMED_ENUM(UIFlow, Row, Column, Grid, Stack);

/// Start is left or top. Stretch, across the flow, widens the children that fit their content; along it, it spreads
/// the children apart.
NAMED_ENUM(UIAlign, Start, Center, End, Stretch);

/// Places its object's active children, and tells the object's rectangle how large they are together. While it is
/// disabled the children stay where they are.
class UILayoutGroup : public UIWidget {
public:
    struct Settings {
        UIFlow Flow = UIFlow::Row;
        float Spacing = 0;
        /// Left, bottom, right, top.
        Vec4 Padding{};
        UIAlign Align = UIAlign::Stretch;
        UIAlign Justify = UIAlign::Start;
        /// Cells in a grid's row; 0 for as many as there is room for.
        int Columns = 0;

        void Describe(Fields& fields);
    };

    UILayoutGroup() : UILayoutGroup(Settings{}) {}
    explicit UILayoutGroup(const Settings& settings);

    UIFlow Flow() const { return _settings.Flow; }
    void SetFlow(UIFlow flow) { _settings.Flow = flow; }
    float Spacing() const { return _settings.Spacing; }
    void SetSpacing(float spacing) { _settings.Spacing = spacing; }

private:
    friend class UILayoutPass;
    struct Demand;
    using Children = std::span<UIRect* const>;

    /// The length the children need on an axis, padding included.
    float Measure(Children children, int axis) const;
    void Place(Children children, int axis, float length);
    void PlaceAlong(Children children, int axis, float room) const;
    void PlaceAcross(Children children, int axis, float room) const;
    void PlaceCells(Children children, int axis, float room);
    /// The length a child takes when it has this much room to itself.
    float LengthIn(const UIRect& child, int axis, float room) const;
    /// Records a place that is measured from the padded start of the axis, which for y is the top.
    void Put(UIRect& child, int axis, float start, float length, float room) const;
    bool RunsAlong(int axis) const { return _settings.Flow == (axis == 0 ? UIFlow::Row : UIFlow::Column); }
    float PaddingOf(int axis) const { return _settings.Padding[axis] + _settings.Padding[axis + 2]; }

    int _placedColumns = 1;
    Settings _settings;
};

} // namespace halvorn
