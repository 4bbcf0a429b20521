/*
 * Turns object names and component indices from settings into live objects by searching outward
 * from the asking object, then switches what it finds on or off.
 */
#include "core/components/SceneReference.h"

#include "core/utils/ExtensionMethods.h"
#include "engine/assets/Fields.h"

namespace halvorn {

SceneObject* FindNearest(SceneObject& from, std::string_view name) {
    // An empty name ends the loop before any search. Each step up searches a wider subtree, which
    // includes the one just tried.
    for (SceneObject* scope = &from; scope && !name.empty(); scope = scope->Parent()) {
        if (SceneObject* match = scope->Find(name))
            return match;
    }
    return nullptr;
}

Component* ComponentReference::Find(SceneObject& from) const {
    const SceneObject* object = FindNearest(from, Object);
    // Only the nearest object counts: with Index 2 and two components on it the result is null,
    // even if a farther object of that name has more.
    return object && ExtensionMethods::CanAccessIndex(object->Components(), Index) ? object->Components()[Index].get()
                                                                                   : nullptr;
}

void ComponentReference::Describe(Fields& fields) {
    FIELD(Object);
    FIELD(Index).Min(0);
}

void SetObjectsActive(SceneObject& from, const std::vector<std::string>& names, bool isActive) {
    for (const std::string& name : names) {
        if (SceneObject* object = FindNearest(from, name))
            object->SetActive(isActive);
    }
}

void SetComponentsEnabled(SceneObject& from, const std::vector<ComponentReference>& references, bool isEnabled) {
    for (const ComponentReference& reference : references) {
        if (Component* component = reference.Find(from))
            component->SetEnabled(isEnabled);
    }
}

} // namespace halvorn
