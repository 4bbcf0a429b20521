/*
 * Turns hovering, pressing, focus and interactability into one look for a widget. The pointer
 * handlers merely record a hover count and a held flag; ShowState later picks the matching tint
 * and sprite through ForState and hands them to the target graphic. The focus is kept by
 * UIEventSystem, so taking it and asking about it both go there.
 */
#include "engine/ui/UISelectable.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"

namespace halvorn {

template <class T>
static void Transfer(JsonValue& json, UIStates<T>& states) {
    Fields fields(json);
    fields("normal", states.Normal);
    fields("highlighted", states.Highlighted);
    fields("pressed", states.Pressed);
    fields("selected", states.Selected);
    fields("disabled", states.Disabled);
}

void UISelectable::Settings::Describe(Fields& fields) {
    FIELD(Interactable);
    FIELD(Navigable);
    FIELD(ShowsFocusMark);
    FIELD(Target);
    FIELD(Tints);
    FIELD(Sprites);
    FIELD(DisabledAlpha).Range(0, 1);
    FIELD(FadeSeconds).Min(0);
}

UISelectable::UISelectable(const Settings& settings) : _settings(settings) {}

bool UISelectable::IsInteractable() const {
    // The walk begins at its own rectangle, so a group on the same object counts as well. A
    // disabled group is passed over.
    for (const UIRect* rect = &GetRect(); rect && _settings.Interactable; rect = rect->ParentRect())
        if (const UIGroup* group = rect->Parts().Group.Get(); group && group->IsEnabled() && !group->IsInteractable())
            return false;
    return _settings.Interactable;
}

void UISelectable::Select() {
    UIEventSystem::Instance()->SetSelected(&Owner());
}

bool UISelectable::IsSelected() const {
    return UIEventSystem::Instance()->Selected() == &Owner();
}

UIGraphic* UISelectable::TargetGraphic() const {
    // Looked up on first use, and again whenever the handle is empty.
    if (!_target)
        _target =
            _settings.Target.empty() ? GetRect().Parts().Graphic : FindWidget<UIGraphic>(Owner(), _settings.Target);
    return _target.Get();
}

void UISelectable::OnPointerEnter(const PointerEvent&) {
    ++_hoverCount;
}

void UISelectable::OnPointerExit(const PointerEvent&) {
    // OnDisable sets the count to zero, so an exit may still follow. Without the floor the count
    // would become -1, and the next enter would bring it to 0, which is not hovered.
    _hoverCount = std::max(0, _hoverCount - 1);
}

void UISelectable::OnPointerDown(const PointerEvent&) {
    _isHeld = true;
    if (IsInteractable() && IsNavigable())
        UIEventSystem::Instance()->SetSelectedByPointer(&Owner());
}

void UISelectable::OnPointerUp(const PointerEvent&) {
    _isHeld = false;
}

void UISelectable::OnMove(MoveDirection direction) {
    if (UISelectable* neighbour = UIEventSystem::Instance()->FindNeighbour(*this, direction))
        neighbour->Select();
}

void UISelectable::ShowState() {
    UIGraphic* graphic = TargetGraphic();
    if (!graphic)
        return;
    // The first showing after construction or OnDisable gets a fade time of 0, so the widget does
    // not fade in from an outdated tint.
    graphic->FadeTint(ForState(_settings.Tints), std::exchange(_wasShown, true) ? _settings.FadeSeconds : 0);
    if (auto* image = dynamic_cast<UIImage*>(graphic))
        image->SetOverrideSprite(ForState(_settings.Sprites));
}

void UISelectable::OnDisable() {
    _hoverCount = 0;
    _isHeld = false;
    _wasShown = false;
}

void UISelectable::FlashPressed() {
    _pressedUntil = Clock::Now() + _settings.FadeSeconds;
}

template <class T>
T UISelectable::ForState(const UIStates<T>& states) const {
    // The order of the tests is the order of precedence: a widget that is held, selected and
    // hovered looks pressed, and one that is not interactable looks disabled even while held.
    if (!IsEnabled())
        return states.Normal;
    if (!IsInteractable())
        return states.Disabled;
    if (_isHeld || Clock::Now() < _pressedUntil)
        return states.Pressed;
    if (IsSelected() && UIEventSystem::Instance()->ShowsFocus())
        return states.Selected;
    return IsHovered() ? states.Highlighted : states.Normal;
}

} // namespace halvorn
