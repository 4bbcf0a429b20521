/*
 * Lists the fields of the authored input definitions and refuses entries that contradict each
 * other. A binding can judge only itself, so rules about the order of entries are checked by the
 * action that holds the list.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/assets/ContentTypes.h"
#include "engine/input/InputBinding.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {

void BindingDefinition::Describe(Fields& fields) {
    FIELD(Path);
    FIELD(Composite);
    FIELD(Part);
    FIELD(Groups);
    FIELD(DeadZone).Range(0, 1);
    if (!InputBinding::IsValidPath(Path))
        fields.Fail("path", "names no control");
    if (!Composite.empty() && !(Path.empty() && Part.empty()))
        fields.Fail("composite", "has neither a path nor a part; its parts follow it");
    // An unknown name gives the zero vector, and "Up" counts as unknown because case matters.
    if (!Part.empty() && InputBinding::DirectionOfPart(Part) == Vec2{})
        fields.Fail("part", "must be up, down, left or right");
    if (DeadZone.x >= DeadZone.y)
        fields.Fail("deadZone", "must begin below its end");
}

void ActionDefinition::Describe(Fields& fields) {
    FIELD(Name).Required();
    FIELD(Kind);
    FIELD(Expects);
    FIELD(InitialStateCheck);
    FIELD(Bindings);
    bool isInComposite = false;
    // A composite opens a run of parts and a plain entry closes it: composite, up, down passes,
    // but composite, plain, up fails at the last.
    for (const BindingDefinition& binding : Bindings) {
        if (binding.Part.empty())
            isInComposite = !binding.Composite.empty();
        else if (!isInComposite)
            fields.Fail("bindings", "a part must follow its composite");
    }
}

void ActionMapDefinition::Describe(Fields& fields) {
    FIELD(Name).Required();
    FIELD(Actions);
}

void ControlScheme::Describe(Fields& fields) {
    FIELD(Name).Required();
    FIELD(Devices).Required();
}

void InputActionAsset::Describe(Fields& fields) {
    FIELD(Schemes);
    FIELD(Maps).Required();
}

const ControlScheme* InputActionAsset::SchemeFor(DeviceKind kind) const {
    // The first scheme in authored order wins when several list the kind. The result points into
    // Schemes and holds only while that vector is unchanged.
    const auto scheme = std::ranges::find_if(
        Schemes, [kind](const ControlScheme& candidate) { return std::ranges::count(candidate.Devices, kind) > 0; });
    return scheme == Schemes.end() ? nullptr : &*scheme;
}

void RegisterInputContent(ContentTypes& types) {
    types.AddAsset<InputActionAsset>("InputActionAsset");
    types.AddComponent<PlayerInput>("PlayerInput");
}

} // namespace halvorn
