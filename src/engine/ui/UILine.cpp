/*
 * Draws neighbouring points as separate segments of one thickness, in the order given.
 */
#include "engine/ui/UILine.h"

#include "engine/assets/Fields.h"
#include "engine/ui/UIPainter.h"

namespace halvorn {

void UILine::Settings::Describe(Fields& fields) {
    UIGraphic::Settings::Describe(fields);
    FIELD(Points);
    FIELD(Thickness).Positive();
}

UILine::UILine(const Settings& settings)
    : UIGraphic(settings), _points(settings.Points), _thickness(settings.Thickness) {}

void UILine::Paint(UIPainter& painter, const Rect&) {
    // Starting at the second point means that a list of none or one draws nothing and i - 1 stays
    // valid.
    for (std::size_t i = 1; i < _points.size(); ++i)
        painter.DrawLine(_points[i - 1], _points[i], _thickness);
}

} // namespace halvorn
