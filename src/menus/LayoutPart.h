#pragma once

#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIWidget.h"

#include <type_traits>

namespace halvorn {

/// A named part of a controller's layout: a widget of type T, or a plain SceneObject. It is looked up on first use, so
/// it also serves a controller that is filled while it is hidden and has not woken yet.
template <class T>
class LayoutPart {
public:
    /// The path is searched from the controller's object, and must outlive this.
    LayoutPart(const Component& controller, std::string_view path) : _controller(controller), _path(path) {}

    /// Null when the layout leaves the part out.
    T* Find() const {
        if (!_found) {
            if constexpr (std::is_same_v<T, SceneObject>)
                _found = FindByPath(_controller.Owner(), _path);
            else
                _found = FindWidget<T>(_controller.Owner(), _path);
        }
        return _found.Get();
    }

    /// These throw when the layout lacks the part.
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Find())
            ThrowMissingWidget(_controller.Owner(), _path);
        return *_found;
    }

    /// Whether the part exists and its own object is active.
    bool IsShown() const { return Find() && Holder().IsActive(); }
    /// A hidden part takes no room. One that the layout leaves out is skipped.
    void SetShown(bool isShown) const {
        if (Find())
            Holder().SetActive(isShown);
    }

private:
    SceneObject& Holder() const {
        if constexpr (std::is_same_v<T, SceneObject>)
            return *_found;
        else
            return _found->Owner();
    }

    const Component& _controller;
    std::string_view _path;
    mutable Handle<T> _found;
};

/// Makes a row or a card as the last child of `parent`, and gives the controller on its root. Throws without one.
template <class T>
T& AddEntry(const ObjectTemplate& entry, SceneObject& parent) {
    SceneObject& object = entry.Instantiate(&parent);
    return Widget<T>(object, object.Name());
}

} // namespace halvorn
