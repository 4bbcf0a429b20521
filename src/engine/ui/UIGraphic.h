#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class UIPainter;

/// Something that shows on a canvas. An object has one at most, drawn before its children.
class UIGraphic : public UIWidget {
public:
    struct Settings {
        Color Ink = Colors::White;
        bool PointerTarget = false;

        void Describe(Fields& fields);
    };

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// A second colour, multiplied with the first. A selectable fades this one to show its state.
    Color Tint() const;
    void FadeTint(Color target, float seconds);

    /// Whether the pointer stops at its rectangle. It always does at an object that handles the pointer.
    bool IsPointerTarget() const { return _pointerTarget; }
    void SetPointerTarget(bool isTarget) { _pointerTarget = isTarget; }

    /// The width it would like, for a rectangle that fits its content.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    /// Draws it in the given local rectangle. The painter already holds its colour.
    virtual void Paint(UIPainter& painter, const Rect& area) = 0;

protected:
    explicit UIGraphic(const Settings& settings, UpdateStage update = UpdateStage::Never);

private:
    Color _color;
    bool _pointerTarget;
    Color _tintFrom = Colors::White;
    Color _tintTo = Colors::White;
    double _fadeStart = 0;
    float _fadeSeconds = 0;
};

} // namespace halvorn
