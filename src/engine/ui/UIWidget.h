#pragma once

#include "engine/ui/UIRect.h"

namespace halvorn {

/// A component that lives on a canvas and has a UIRect beside it.
class UIWidget : public Component {
public:
    UIWidget() = default;

    /// The object's rectangle; one is added when it has none.
    UIRect& GetRect() const;

protected:
    using Component::Component;

private:
    mutable Handle<UIRect> _rect;
};

/// The object of this name at or below `root`, inactive ones included. A path such as "Shop/Close" looks for each
/// name below the last. Null when there is none.
SceneObject* FindByPath(SceneObject& root, std::string_view path);

/// The same for a part that the code cannot do without: it throws, naming what the layout lacks.
SceneObject& WidgetObject(SceneObject& root, std::string_view path);

[[noreturn]] void ThrowMissingWidget(const SceneObject& root, std::string_view path);

/// The component of type T on the object at a path; null when there is none.
template <class T>
T* FindWidget(SceneObject& root, std::string_view path) {
    const SceneObject* object = FindByPath(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

/// The same for a part that the code cannot do without.
template <class T>
T& Widget(SceneObject& root, std::string_view path) {
    if (T* widget = FindWidget<T>(root, path))
        return *widget;
    ThrowMissingWidget(root, path);
}

} // namespace halvorn
