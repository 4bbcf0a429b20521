#pragma once

#include "core/components/SceneReference.h"
#include "engine/ui/UIEvents.h"

namespace halvorn {

class UIGraphic;
class UISelectable;

/// Shows that the selectable on its object is pressed: it scales, moves, switches and recolours parts of the button.
class ButtonHelper : public Component, public IHoverHandler, public IPressHandler {
public:
    struct Settings {
        /// Names of objects whose scale is multiplied while the button is down.
        std::vector<std::string> Scalers;
        Vec3 Scale{0.95f};
        /// Names of objects that are moved meanwhile.
        std::vector<std::string> Movers;
        Vec3 Movement{};
        /// Off while the button is down, and on otherwise.
        std::vector<ComponentReference> Disablers;
        /// On while the button is down, and off otherwise.
        std::vector<ComponentReference> Enablers;

        /// Gives further graphics the selectable's pressed and normal colours.
        bool UseMultipleGraphics = false;
        /// Those are all the graphics from this object down, in place of the listed ones.
        bool GetGraphicsInChildren = false;
        /// They keep their own hue, and only darken as much as the pressed colour does.
        bool UseHSVDarkening = false;
        /// They keep their own alpha. This wins over darkening.
        bool IgnoreAlpha = false;
        std::vector<std::string> Graphics;
        std::string IgnoreGraphic;

        /// Whether the listed graphics are used.
        bool ShowGraphicsArray() const { return UseMultipleGraphics && !GetGraphicsInChildren; }
        void Describe(Fields& fields);
    };

    explicit ButtonHelper(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    void OnPointerDown(const PointerEvent&) override { SetDown(true); }
    void OnPointerUp(const PointerEvent&) override { SetDown(false); }
    void OnPointerExit(const PointerEvent&) override { SetDown(false); }
    void OnPointerEnter(const PointerEvent&) override;

protected:
    void Start() override;

private:
    /// An object with its scale or position at rest.
    struct Part {
        Handle<SceneObject> Object;
        Vec3 Rest{};
    };

    struct TintedGraphic {
        Handle<UIGraphic> Graphic;
        /// Its brightness at rest.
        float Value = 0;
    };

    std::vector<Part> FindParts(const std::vector<std::string>& names, Vec3 (SceneObject::*rest)() const) const;
    void FindGraphics();
    void SetDown(bool isDown);
    void Show(bool isDown);
    void SwitchComponents(bool isDown);
    void Recolor(const TintedGraphic& tinted, bool isDown) const;

    const Settings& _settings;
    Handle<UISelectable> _selectable;
    std::vector<Part> _scalers;
    std::vector<Part> _movers;
    std::vector<TintedGraphic> _graphics;
    /// The brightness of the selectable's pressed colour.
    float _value = 1;
    bool _isDown = false;
};

} // namespace halvorn
