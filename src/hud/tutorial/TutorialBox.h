#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace halvorn {

class SceneObject;
class UIRect;
struct TutorialEntry;

/// What a tutorial puts on screen: the box with its text and arrows, and the layer that darkens what lies behind.
class TutorialBox {
public:
    /// `screen` is an instance of the script's.
    TutorialBox(SceneObject& screen, float rightBaseOffset);

    /// In the words for the first player's device. The entry must outlive its showing.
    void Show(const TutorialEntry& entry);
    void Hide();
    /// Keeps it beside its anchor, on the screen, and in a level clear of the overlay's icons.
    void UpdatePosition();
    bool IsDarkening() const { return static_cast<bool>(_currentDarkener); }

private:
    void ShowArrows() const;
    /// Grows the box from its own height, so that the text keeps its size and its gap below the title.
    void FitHeightToText();
    /// Moves it sideways, as little as keeps every arrow off the words of its anchor's screen while it still reaches
    /// over the anchor; where none does, it stays.
    void KeepArrowsOffTexts();
    void KeepClearOfIcons();
    void SetDarkener(SceneObject* layer);

    SceneObject& _screen;
    UIRect& _root;
    float _rightBaseOffset;
    float _authoredHeight;
    const TutorialEntry* _entry = nullptr;
    Handle<UIRect> _anchor;
    Handle<SceneObject> _currentDarkener;
    /// Filled anew as the box is placed in each frame, in room kept from one to the next.
    std::vector<Rect> _arrowAreas;
    std::vector<Rect> _textAreas;
};

} // namespace halvorn
