#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Rotation.h"

#include <functional>
#include <string>
#include <vector>

namespace halvorn {

class Component;
class SceneObject;

/// One component of a template: `{"component": "Name", ...}` with the fields of that type's `Settings`.
struct ComponentTemplate {
    std::string Type;
    bool Enabled = true;
    std::function<Component&(SceneObject&)> AddTo;

    void Describe(Fields& fields);
};

/// One object of a template.
struct TemplateNode {
    std::string Name;
    Vec3 Position{};
    Quat Rotation = NoRotation;
    Vec3 Scale{1};
    int Layer = 0;
    bool Active = true;
    std::vector<ComponentTemplate> Components;
    std::vector<TemplateNode> Children;

    void Describe(Fields& fields);
};

/// A tree of objects with their components, to be put into a scene any number of times.
class ObjectTemplate : public Asset {
public:
    /// An instance at its authored pose. Its components wake once the whole tree stands.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

    /// The same at a world pose, which it already has when its components wake.
    SceneObject& Instantiate(Vec3 position, Quat rotation, SceneObject* parent = nullptr) const;

    const TemplateNode& Root() const { return _root; }

    /// Whether any of its objects has a component of this registered name.
    bool HasComponent(std::string_view type) const;

    void Describe(Fields& fields) override;

protected:
    TemplateNode _root;
};

} // namespace halvorn
