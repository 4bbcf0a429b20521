/*
 * Keeps an on-or-off value, shows it through child objects and settles it within a group. Clicks
 * and submits pass through Flip, which may refuse; SetIsOn and its silent twin go straight to Set.
 */
#include "engine/ui/UIToggle.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void UIToggleGroup::Settings::Describe(Fields& fields) {
    FIELD(AllowsSwitchOff);
}

void UIToggle::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    FIELD(IsOn);
}

void UIToggle::Flip() {
    const UIToggleGroup* group = Group();
    if (IsInteractable() && !(_isOn && group && !group->AllowsSwitchOff()))
        SetIsOn(!_isOn);
}

void UIToggle::Set(bool isOn, bool notify) {
    // Switching off skips the group, so the nested calls below go no deeper.
    if (std::exchange(_isOn, isOn) == isOn)
        return;
    ShowMarks();
    if (const UIToggleGroup* group = isOn ? Group() : nullptr) {
        // The search also finds toggles of a group nested further down; comparing groups leaves
        // those alone.
        for (UIToggle* other : group->Owner().GetComponentsInChildren<UIToggle>())
            if (other != this && other->Group() == group)
                other->Set(false, notify);
    }
    if (notify)
        OnValueChanged.Raise(isOn);
}

void UIToggle::ShowMarks() const {
    if (SceneObject* mark = Owner().Find("On"))
        mark->SetActive(_isOn);
    if (SceneObject* mark = Owner().Find("Off"))
        mark->SetActive(!_isOn);
}

UIToggleGroup* UIToggle::Group() const {
    return Owner().GetComponentInParent<UIToggleGroup>();
}

} // namespace halvorn
