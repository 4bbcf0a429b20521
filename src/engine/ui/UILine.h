/*
 * Holds the points and thickness of a drawn line, which start out from the settings and can be
 * replaced later; Paint reads whatever is current.
 */
#pragma once

#include "engine/ui/UIGraphic.h"

#include <vector>

namespace halvorn {

/// A smooth line through points in its rectangle's local space.
class UILine : public UIGraphic {
public:
    struct Settings : UIGraphic::Settings {
        std::vector<Vec2> Points;
        float Thickness = 2;

        void Describe(Fields& fields);
    };

    UILine() : UILine(Settings{}) {}
    explicit UILine(const Settings& settings);

    const std::vector<Vec2>& Points() const { return _points; }
    // Replaces the whole list. A caller done with its vector can move it in and save a copy.
    void SetPoints(std::vector<Vec2> points) { _points = std::move(points); }
    void SetThickness(float thickness) { _thickness = thickness; }

    void Paint(UIPainter& painter, const Rect& area) override;

private:
    std::vector<Vec2> _points;
    float _thickness;
};

} // namespace halvorn
