#pragma once

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// What a change of parent leaves as it was.
enum class KeepPose { World, Local };

/// A named node of the scene: a pose, ordered children and components. The world owns it, and it dies at the end of a
/// frame, never in the middle of one. Main thread only, reading included: world poses are cached on demand.
class SceneObject final : public Object {
public:
    /// A new active object at its parent's origin.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    SceneObject& CreateChild(std::string name) { return Create(std::move(name), this); }

    /// Copies names, poses, layers and active flags of this subtree, but no components.
    SceneObject& CloneHierarchy(SceneObject* parent = nullptr) const;

    /// Removes it and all below it at the end of the frame.
    void Destroy();

    /// True once it or an ancestor is waiting for the end of the frame.
    bool IsDying() const { return _isDying || (_parent && _parent->IsDying()); }

    /// Lets this root object survive scene changes.
    void KeepAcrossScenes() { _isPersistent = true; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// 0..31; cameras and lights choose by layer.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    /// Its own flag.
    bool IsActive() const { return _isActive; }
    /// Its own flag and those of all its ancestors.
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    /// Wakes, enables and disables the components below at once.
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    std::span<SceneObject* const> Children() const { return _children; }
    /// Makes it the last child of `parent`, or a root. A parent from its own subtree is refused.
    void SetParent(SceneObject* parent, KeepPose keep = KeepPose::World);
    int SiblingIndex() const;
    /// An index beyond the end makes it the last.
    void SetSiblingIndex(int index);
    /// True also for itself.
    bool IsInside(const SceneObject& ancestor) const;
    /// Depth first, itself included; null when nothing has the name.
    SceneObject* Find(std::string_view name);
    /// Among its direct children.
    SceneObject* FindChild(std::string_view name) const;

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position) { SetLocalPose(position, _rotation); }
    void SetLocalRotation(Quat rotation) { SetLocalPose(_position, rotation); }
    void SetLocalPose(Vec3 position, Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    /// The product of the scales up the tree; exact unless a rotated child sits under an unevenly scaled parent.
    Vec3 WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 target, Vec3 up = Axis::Up) { SetRotation(LookRotation(target - Position(), up)); }

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }

    /// From its own space to the world's.
    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
    /// An axis that is scaled to nothing gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;

    /// Makes a component, and wakes it at once if the object is active and no WakeBatch is open.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    /// The first component that is a T, or null. T may be an interface.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    /// Depth first from itself, inactive objects included.
    template <class T>
    T* GetComponentInChildren() const {
        T* match = GetComponent<T>();
        for (size_t i = 0; !match && i < _children.size(); ++i)
            match = _children[i]->GetComponentInChildren<T>();
        return match;
    }

    /// From itself upwards.
    template <class T>
    T* GetComponentInParent() const {
        T* match = GetComponent<T>();
        return match || !_parent ? match : _parent->GetComponentInParent<T>();
    }

    /// Depth first from itself, inactive objects included.
    template <class T>
    std::vector<T*> GetComponentsInChildren() {
        std::vector<T*> matches;
        ForEachComponentInChildren<T>([&](T& match) { matches.push_back(&match); });
        return matches;
    }

    /// The same ones as GetComponentsInChildren, in the same order, without making a list.
    template <class T, class Visitor>
    void ForEachComponentInChildren(Visitor&& visit) {
        ForEachInSubtree([&](SceneObject& object) {
            for (const auto& component : object._components)
                if (T* match = dynamic_cast<T*>(component.get()))
                    visit(*match);
        });
    }

    /// Depth first, parents before their children.
    template <class Visitor>
    void ForEachInSubtree(Visitor&& visit) {
        visit(*this);
        for (size_t i = 0; i < _children.size(); ++i)
            _children[i]->ForEachInSubtree(visit);
    }

private:
    friend class World;

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    Component& Attach(std::unique_ptr<Component> component);
    std::vector<SceneObject*>& Siblings() const;
    void RefreshActivity();
    void RefreshComponents();
    void InvalidateWorldPose();
    void UpdateWorldPose() const;

    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _position{};
    Quat _rotation = NoRotation;
    Vec3 _scale{1};
    mutable Mat4 _worldMatrix{1};
    mutable Quat _worldRotation = NoRotation;
    int _layer = 0;
    /// When set, it is set on everything below too.
    mutable bool _isWorldPoseStale = true;
    bool _isActive = true;
    bool _isActiveInHierarchy = true;
    bool _isDying = false;
    bool _isPersistent = false;
};

} // namespace halvorn
