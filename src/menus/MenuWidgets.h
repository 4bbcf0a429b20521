#pragma once

#include "engine/ui/UIWidget.h"

namespace halvorn {

/// The top of an object's tree. In the menu scene every screen hangs below the same one.
inline SceneObject& TopOf(SceneObject& object) {
    return object.Parent() ? TopOf(*object.Parent()) : object;
}

/// A part of any screen that shares a tree with `from`.
template <class T>
T& MenuWidget(const Component& from, std::string_view path) {
    return Widget<T>(TopOf(from.Owner()), path);
}

/// Takes an object out of layout and sight at once, and out of the scene at the end of the frame.
inline void Discard(SceneObject& object) {
    object.SetActive(false);
    object.Destroy();
}

} // namespace halvorn
