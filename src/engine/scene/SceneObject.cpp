/*
 * Keeps the tree of scene objects consistent: links, activity, cached world poses and components.
 * Activity is pushed down, first as flags through the whole subtree and then as component
 * callbacks. World poses are pulled instead: a change only marks the subtree stale, and the next
 * read rebuilds the matrix and rotation through the parents. `SetParent` joins both paths, and
 * `Siblings` decides which list, a parent's or the world's roots, holds an object.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace halvorn {
namespace {

// Divides axis by axis and gives 0 where the divisor is 0, which keeps infinities out of poses.
Vec3 DividedOrZero(Vec3 a, Vec3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

} // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(std::move(name));
    // Must be set before `Siblings` is called, which picks the list by parent.
    object->_parent = parent;
    object->_isActiveInHierarchy = !parent || parent->_isActiveInHierarchy;
    object->Siblings().push_back(object);
    return *object;
}

SceneObject& SceneObject::CloneHierarchy(SceneObject* parent) const {
    // The copy is made apart from the tree, since `parent` may lie inside what is being copied.
    SceneObject& clone = Create(_name);
    clone.SetLocalPose(_position, _rotation);
    clone.SetLocalScale(_scale);
    clone.SetLayer(_layer);
    clone.SetActive(_isActive);
    for (const SceneObject* child : _children)
        child->CloneHierarchy(&clone);
    // Keeps the copied local pose, now relative to the new parent, and refreshes activity there.
    // With a null parent this does nothing and the copy stays a root.
    clone.SetParent(parent, KeepPose::Local);
    return clone;
}

void SceneObject::Destroy() {
    if (!std::exchange(_isDying, true))
        World::Instance()->_dyingObjects.emplace_back(this);
}

void SceneObject::SetLayerRecursively(int layer) {
    ForEachInSubtree([layer](SceneObject& object) { object._layer = layer; });
}

void SceneObject::SetActive(bool active) {
    _isActive = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    if (_isActiveInHierarchy == (_isActive && (!_parent || _parent->_isActiveInHierarchy)))
        return;
    // All flags are settled before any callback runs. The walk visits parents first, so each
    // object reads a parent flag that is already up to date.
    ForEachInSubtree([](SceneObject& object) {
        object._isActiveInHierarchy = object._isActive && (!object._parent || object._parent->_isActiveInHierarchy);
    });
    RefreshComponents();
}

void SceneObject::RefreshComponents() {
    // Goes by index because a callback may add components and so reallocate the list.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->Refresh();
    // A callback may move children about. Refreshing twice is harmless, so the walk then starts again.
    for (size_t i = 0; i < _children.size();) {
        SceneObject* child = _children[i];
        child->RefreshComponents();
        // With children A, B, C, if refreshing B moves A away, slot 1 now holds C, so the walk
        // restarts at 0 and misses nobody.
        i = i < _children.size() && _children[i] == child ? i + 1 : 0;
    }
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : World::Instance()->_roots;
}

void SceneObject::SetParent(SceneObject* parent, KeepPose keep) {
    if (parent == _parent)
        return;
    // A cycle would make the walks up and down the tree endless.
    if (parent && parent->IsInside(*this))
        return Log::Error("'{}' cannot become a child of its own descendant '{}'", _name, parent->_name);
    // The world pose is read while the old parent still applies.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    // `Siblings` follows `_parent`, so the removal must come before the assignment and the
    // insertion after it.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    InvalidateWorldPose();
    if (keep == KeepPose::World) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        SetLocalScale(parent ? DividedOrZero(scale, parent->WorldScale()) : scale);
    }
    RefreshActivity();
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 9 is clamped to 2.
    siblings.insert(siblings.begin() + ClampInt(index, 0, static_cast<int>(siblings.size())), this);
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* match = _name == name ? this : nullptr;
    for (size_t i = 0; !match && i < _children.size(); ++i)
        match = _children[i]->Find(name);
    return match;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    const auto child = std::ranges::find(_children, name, &SceneObject::_name);
    return child == _children.end() ? nullptr : *child;
}

void SceneObject::SetLocalPose(Vec3 position, Quat rotation) {
    _position = position;
    _rotation = rotation;
    InvalidateWorldPose();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    _scale = scale;
    InvalidateWorldPose();
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Normalized so that rounding errors do not build up over repeated changes.
    SetLocalRotation(glm::normalize(_parent ? Inverse(_parent->Rotation()) * rotation : rotation));
}

Quat SceneObject::Rotation() const {
    UpdateWorldPose();
    return _worldRotation;
}

const Mat4& SceneObject::WorldMatrix() const {
    UpdateWorldPose();
    return _worldMatrix;
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
    // Works from the root down, undoing position, rotation and scale at each level. Without
    // rotation, at position 10 and scale 2, a point at 14 becomes 2.
    const Vec3 inParent = _parent ? _parent->ToLocal(worldPoint) : worldPoint;
    return DividedOrZero(Inverse(_rotation) * (inParent - _position), _scale);
}

void SceneObject::InvalidateWorldPose() {
    // A stale object has only stale objects below it, so the walk can stop here.
    if (std::exchange(_isWorldPoseStale, true))
        return;
    for (SceneObject* child : _children)
        child->InvalidateWorldPose();
}

void SceneObject::UpdateWorldPose() const {
    if (!std::exchange(_isWorldPoseStale, false))
        return;
    const Mat4 local = ComposeMatrix(_position, _rotation, _scale);
    // Asking for the parent's matrix also refreshes its rotation, which the next line reads
    // directly.
    _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
    _worldRotation = _parent ? _parent->_worldRotation * _rotation : _rotation;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    // Set before `Admit`, since `Refresh` does nothing for a component without an owner.
    added._owner = this;
    World::Instance()->Admit(added);
    return added;
}

} // namespace halvorn
