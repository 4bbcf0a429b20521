/*
 * Turns pointer and focus events into calls to the scene's tooltip controller, if there is one.
 * Plain triggers react to hovering, selectable ones also to presses and focus. The latter take
 * their caption, text and position from a trigger above them, and follow the controller's mode in
 * deciding whether they can be selected.
 */
#include "menus/tooltips/TooltipTriggers.h"

#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "menus/MenuInput.h"
#include "menus/tooltips/TooltipController.h"

namespace halvorn {
namespace {

void Explain(ITooltipTrigger& trigger) {
    if (TooltipController::Instance() && trigger.HasExplanation())
        TooltipController::Instance()->Show(trigger);
}

void StopExplaining(ITooltipTrigger& trigger) {
    // Hide clears whichever trigger is current, so one without an explanation must not call it, or
    // it would end another's tooltip.
    if (TooltipController::Instance() && trigger.HasExplanation())
        TooltipController::Instance()->Hide(trigger);
}

} // namespace

void AbstractTooltipTrigger::OnPointerEnter(const PointerEvent&) {
    Explain(*this);
}

void AbstractTooltipTrigger::OnPointerExit(const PointerEvent&) {
    StopExplaining(*this);
}

void SimpleTooltipTrigger::Settings::Describe(Fields& fields) {
    FIELD(Caption);
    FIELD(Text);
}

std::string SelectableTooltipTrigger::GetCaption() const {
    return Parent() ? Parent()->GetCaption() : std::string();
}

std::string SelectableTooltipTrigger::GetText() const {
    return Parent() ? Parent()->GetText() : std::string();
}

Vec2 SelectableTooltipTrigger::GetPosition() const {
    // Without a trigger above it, it stands in with its own position, while its caption and text
    // are empty.
    return Parent() ? Parent()->GetPosition() : GetRect().WorldPosition();
}

void SelectableTooltipTrigger::OnPointerDown(const PointerEvent& event) {
    UISelectable::OnPointerDown(event);
    Explain(*this);
}

void SelectableTooltipTrigger::OnSelect() {
    UISelectable::OnSelect();
    Explain(*this);
}

void SelectableTooltipTrigger::OnDeselect() {
    UISelectable::OnDeselect();
    // An open panel takes the focus away from a finger at once, while the finger is still asking.
    if (!(SettingsManager::UseTouchUI().Value() && IsPointerHeld()))
        StopExplaining(*this);
}

void SelectableTooltipTrigger::Update() {
    const TooltipController* controller = TooltipController::Instance();
    // With a mouse it is never interactable; with a gamepad, only while a shoulder button is held.
    SetInteractable(SettingsManager::UseTouchUI().Value() ||
                    (controller && controller->UseGamepad() && IsShoulderHeld()));
}

const AbstractTooltipTrigger* SelectableTooltipTrigger::Parent() const {
    return Owner().GetComponentInParent<AbstractTooltipTrigger>();
}

} // namespace halvorn
