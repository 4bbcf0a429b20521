/*
 * Reads a tree of template nodes from content and builds scene objects from it. While reading,
 * each component entry looks up its type and keeps a function that adds such a component. `Build`
 * later calls that function on each new object, parents before children, and both `Instantiate`
 * methods hold a `WakeBatch` around it.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/assets/ContentTypes.h"
#include "engine/scene/World.h"

namespace halvorn {
namespace {

SceneObject& Build(const TemplateNode& node, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(node.Name, parent);
    object.SetLocalPose(node.Position, node.Rotation);
    object.SetLocalScale(node.Scale);
    object.SetLayer(node.Layer);
    object.SetActive(node.Active);
    for (const auto& component : node.Components)
        component.AddTo(object).SetEnabled(component.Enabled);
    for (const auto& child : node.Children)
        Build(child, &object);
    return object;
}

bool Has(const TemplateNode& node, std::string_view type) {
    return std::ranges::count(node.Components, type, &ComponentTemplate::Type) > 0 ||
           std::ranges::any_of(node.Children, [&](const auto& child) { return Has(child, type); });
}

} // namespace

void ComponentTemplate::Describe(Fields& fields) {
    fields("component", Type).Required();
    FIELD(Enabled);
    if (const auto* read = fields.Types().FindComponent(Type))
        AddTo = (*read)(fields);
    else
        fields.Fail("component", fmt::format("no component is called '{}'", Type));
}

void TemplateNode::Describe(Fields& fields) {
    FIELD(Name);
    FIELD(Position);
    FIELD(Rotation);
    FIELD(Scale);
    FIELD(Layer).Range(0, 31);
    FIELD(Active);
    FIELD(Components);
    FIELD(Children);
}

SceneObject& ObjectTemplate::Instantiate(SceneObject* parent) const {
    const WakeBatch batch;
    return Build(_root, parent);
}

SceneObject& ObjectTemplate::Instantiate(Vec3 position, Quat rotation, SceneObject* parent) const {
    // Stays open until the return, so the pose below is set before the batch ends.
    const WakeBatch batch;
    SceneObject& object = Build(_root, parent);
    // Replaces the root's authored position, as the next line does its rotation; the authored
    // scale stays.
    object.SetPosition(position);
    object.SetRotation(rotation);
    return object;
}

bool ObjectTemplate::HasComponent(std::string_view type) const {
    return Has(_root, type);
}

void ObjectTemplate::Describe(Fields& fields) {
    // Set before the fields are read, so that a Name among them can replace it.
    _root.Name = ShortName();
    _root.Describe(fields);
}

} // namespace halvorn
