#pragma once

#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace halvorn {

class Fields;

/// The object with this name that is nearest to `from`: itself or below it, else below each ancestor in turn. This is
/// how a component's settings name another object of their template. Null for an empty name, and when there is none.
SceneObject* FindNearest(SceneObject& from, std::string_view name);

/// A component of type T on that object, or null.
template <class T>
T* FindNearest(SceneObject& from, std::string_view name) {
    SceneObject* object = FindNearest(from, name);
    return object ? object->GetComponent<T>() : nullptr;
}

/// Names a component of a template by its object and its place among that object's components.
struct ComponentReference {
    std::string Object;
    int Index = 0;

    /// Null when there is none.
    Component* Find(SceneObject& from) const;
    void Describe(Fields& fields);
};

/// These skip whatever cannot be found.
void SetObjectsActive(SceneObject& from, const std::vector<std::string>& names, bool isActive);
void SetComponentsEnabled(SceneObject& from, const std::vector<ComponentReference>& references, bool isEnabled);

} // namespace halvorn
