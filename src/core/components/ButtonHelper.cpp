/*
 * Gives a button its pressed look and takes it back again. Start records the rest scale, position
 * or brightness of each part. Presses, releases and exits then go through SetDown, which drops
 * them while the selectable is missing, disabled or not interactable, and on to Show, which works
 * out the look from those recorded values. Until Start has run there is no selectable, so SetDown
 * does nothing.
 */
#include "core/components/ButtonHelper.h"

#include "engine/assets/Fields.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

void ButtonHelper::Settings::Describe(Fields& fields) {
    FIELD(Scalers);
    FIELD(Scale);
    FIELD(Movers);
    FIELD(Movement);
    FIELD(Disablers);
    FIELD(Enablers);
    FIELD(UseMultipleGraphics);
    FIELD(GetGraphicsInChildren);
    FIELD(UseHSVDarkening);
    FIELD(IgnoreAlpha);
    FIELD(Graphics);
    FIELD(IgnoreGraphic);
}

void ButtonHelper::OnPointerEnter(const PointerEvent&) {
    if (_isDown)
        Show(true);
}

void ButtonHelper::Start() {
    _selectable = Owner().GetComponent<UISelectable>();
    if (!_selectable) {
        SetEnabled(false);
        return;
    }
    _scalers = FindParts(_settings.Scalers, &SceneObject::LocalScale);
    _movers = FindParts(_settings.Movers, &SceneObject::LocalPosition);
    if (_settings.UseMultipleGraphics)
        FindGraphics();
    // The button begins in its released state, whatever the scene had set for these components.
    SwitchComponents(false);
    // 1 minus this is what Recolor takes off a graphic's brightness when it darkens.
    _value = _selectable->StateColors().Pressed.ToHsv().z;
}

std::vector<ButtonHelper::Part> ButtonHelper::FindParts(const std::vector<std::string>& names,
                                                        Vec3 (SceneObject::*rest)() const) const {
    std::vector<Part> parts;
    for (const std::string& name : names) {
        // A name that finds nothing is skipped, so there may be fewer parts than names.
        if (SceneObject* object = FindNearest(Owner(), name))
            parts.push_back({object, (object->*rest)()});
    }
    return parts;
}

void ButtonHelper::FindGraphics() {
    std::vector<UIGraphic*> graphics;
    if (_settings.ShowGraphicsArray()) {
        for (const std::string& name : _settings.Graphics)
            graphics.push_back(FindNearest<UIGraphic>(Owner(), name));
    } else {
        graphics = Owner().GetComponentsInChildren<UIGraphic>();
    }

    const UIGraphic* ignored = FindNearest<UIGraphic>(Owner(), _settings.IgnoreGraphic);
    for (UIGraphic* graphic : graphics) {
        if (graphic && graphic != ignored && graphic != _selectable->TargetGraphic())
            _graphics.push_back({graphic, graphic->GetColor().ToHsv().z});
    }
}

void ButtonHelper::SetDown(bool isDown) {
    if (!_selectable || !_selectable->IsInteractable() || !_selectable->IsEnabled())
        return;
    _isDown = isDown;
    Show(isDown);
}

void ButtonHelper::Show(bool isDown) {
    for (const auto& [object, rest] : _scalers) {
        // Worked out from the rest scale and not the current one, so repeated presses cannot add
        // up: a rest of 2 with a Scale of 0.95 gives 1.9 each time.
        if (object)
            object->SetLocalScale(isDown ? rest * _settings.Scale : rest);
    }
    for (const auto& [object, rest] : _movers) {
        if (object)
            object->SetLocalPosition(isDown ? rest + _settings.Movement : rest);
    }
    SwitchComponents(isDown);
    for (const TintedGraphic& tinted : _graphics) {
        if (tinted.Graphic && _selectable)
            Recolor(tinted, isDown);
    }
}

void ButtonHelper::SwitchComponents(bool isDown) {
    SetComponentsEnabled(Owner(), _settings.Disablers, !isDown);
    SetComponentsEnabled(Owner(), _settings.Enablers, isDown);
}

void ButtonHelper::Recolor(const TintedGraphic& tinted, bool isDown) const {
    const Color current = tinted.Graphic->GetColor();
    Color color = isDown ? _selectable->StateColors().Pressed : _selectable->StateColors().Normal;
    if (_settings.IgnoreAlpha) {
        color.a = current.a;
    } else if (_settings.UseHSVDarkening) {
        Vec3 hsv = current.ToHsv();
        // With a pressed brightness of 0.75, a graphic of 0.9 goes down to 0.65 and one of 0.1
        // stops at 0. Release restores the recorded value, which the clamped one could not give
        // back.
        hsv.z = Clamp01(isDown ? tinted.Value - (1 - _value) : tinted.Value);
        color = Color::FromHsv(hsv, current.a);
    }
    tinted.Graphic->SetColor(color);
}

} // namespace halvorn
