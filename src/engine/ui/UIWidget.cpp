/*
 * Looks up a widget's rectangle, cached after the first call, and resolves slash-separated object
 * paths, with a throwing variant built on the one that returns null.
 */
#include "engine/ui/UIWidget.h"

#include <stdexcept>

namespace halvorn {

UIRect& UIWidget::GetRect() const {
    if (!_rect)
        _rect = Owner().GetComponent<UIRect>();
    if (!_rect)
        _rect = Owner().AddComponent<UIRect>();
    return *_rect;
}

SceneObject* FindByPath(SceneObject& root, std::string_view path) {
    const std::size_t slash = path.find('/');
    SceneObject* first = root.Find(path.substr(0, slash));
    // For "Shop/Close" the search starts again below "Shop" with "Close"; without a slash,
    // `substr` has already taken the whole path.
    return first && slash != std::string_view::npos ? FindByPath(*first, path.substr(slash + 1)) : first;
}

SceneObject& WidgetObject(SceneObject& root, std::string_view path) {
    if (SceneObject* object = FindByPath(root, path))
        return *object;
    ThrowMissingWidget(root, path);
}

void ThrowMissingWidget(const SceneObject& root, std::string_view path) {
    throw std::runtime_error(fmt::format("'{}' has no widget '{}' of the kind needed", root.Name(), path));
}

} // namespace halvorn
