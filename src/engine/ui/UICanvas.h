#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class Sprite;

/// The root of a tree of widgets. It covers the screen, scaled so that its reference size just fits: whatever the
/// screen's shape, the canvas is at least that wide and at least that high.
class UICanvas : public UIWidget {
public:
    struct Settings {
        Vec2 ReferenceSize{1280, 720};
        int Order = 0;
        Sprite* FocusMark = nullptr;
        Color FocusColor = Colors::White;
        float FocusMargin = 0;

        void Describe(Fields& fields);
    };

    UICanvas() : UICanvas(Settings{}) {}
    explicit UICanvas(const Settings& settings);

    /// Screen pixels for each canvas unit.
    float ScaleFactor() const;
    /// The screen, in canvas units.
    Vec2 Size() const;

    /// A canvas of higher order is drawn over, and hit before, one of lower order.
    int Order() const { return _settings.Order; }
    void SetOrder(int order) { _settings.Order = order; }
    /// Outlines the widget that has the focus.
    const Sprite* FocusMark() const { return _settings.FocusMark; }
    Color FocusColor() const { return _settings.FocusColor; }
    /// How far the mark reaches beyond the widget.
    float FocusMargin() const { return _settings.FocusMargin; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings _settings;
};

} // namespace halvorn
