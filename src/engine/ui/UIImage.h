#pragma once

#include "engine/graphics/Batch2D.h"
#include "engine/ui/UIGraphic.h"

namespace halvorn {

class Texture;

/// Shows a sprite, any other texture, or without one a plain colour. A sprite with a border is nine-sliced.
class UIImage : public UIGraphic {
public:
    struct Settings : UIGraphic::Settings {
        const Texture* Picture = nullptr;
        float Fill = 1;
        bool KeepsAspect = false;
        /// An icon shows nothing, not a plain square, while it has no sprite.
        bool NeedsSprite = false;
        Brush Effects;

        void Describe(Fields& fields);
    };

    UIImage() : UIImage(Settings{}) {}
    explicit UIImage(const Settings& settings);

    const Texture* GetSprite() const { return _sprite; }
    /// Takes a Sprite or a Texture, which must outlive its use here.
    void SetSprite(const Texture* sprite) { _sprite = sprite; }
    /// Shown in place of the sprite while it is set; a selectable uses it for its states.
    void SetOverrideSprite(const Texture* sprite) { _overrideSprite = sprite; }

    /// The share that shows, from the left.
    float FillAmount() const { return _fill; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { _fill = Clamp01(amount); }

    /// Turns the picture's hues by a share of the full circle.
    void SetHue(float turns) { _brush.Hue = turns; }
    void SetSaturation(float saturation) { _brush.Saturation = saturation; }
    /// A soft light behind a thumbnail's clear areas.
    void SetBackdropColor(Color color) { _brush.Backdrop = color; }
    /// A line around a thumbnail's opaque areas.
    void SetOutlineColor(Color color) { _brush.Outline = color; }
    const Brush& Effects() const { return _brush; }

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Paint(UIPainter& painter, const Rect& area) override;

private:
    const Texture* _sprite;
    const Texture* _overrideSprite = nullptr;
    float _fill;
    bool _keepsAspect;
    bool _needsSprite;
    Brush _brush;
};

} // namespace halvorn
