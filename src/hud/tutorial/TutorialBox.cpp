/*
 * Shows one hint at a time: it fills the box with words for the player's device, fits its height
 * to them, sets the arrows and places it by an anchor in the scene. Show keeps to that order
 * because the placement reads the height and the active arrows that the earlier steps leave
 * behind. UpdatePosition starts over from the anchor on each call, so the shifts that keep arrows
 * off texts and the box off icons do not add up. The entry is held by pointer between calls.
 */
#include "hud/tutorial/TutorialBox.h"

#include "core/Constants.h"
#include "core/settings/SettingsManager.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "hud/ParticleUIManager.h"
#include "hud/tutorial/BoundKeys.h"
#include "hud/tutorial/RobotSkills.h"
#include "hud/tutorial/TutorialScript.h"
#include "menus/MenuInput.h"

#include <algorithm>
#include <vector>

namespace halvorn {
namespace {

using enum TutorialHightlightType;

/// The entry's words for the first player's device, with the keys that player has bound for what the robot can do.
std::string TextForDevice(const TutorialEntry& entry) {
    // With no input for the first active player, any player's input decides the device; with none
    // at all, the mouse and keyboard scheme is used and the keys read "?".
    PlayerInput* input = InputOfActivePlayer(0);
    if (!input)
        input = AnyPlayerInput();
    const bool usesGamepad = input && UsesGamepad(*input);
    const LocalizedText* text = &entry.Text;
    // Touch controls go before a connected gamepad, but only an entry with custom input has
    // separate words for either.
    if (entry.UseCustomInput)
        text = SettingsManager::UseTouchUI() ? &entry.TextTouch : usesGamepad ? &entry.TextGamepad : &entry.Text;
    const std::string_view scheme =
        usesGamepad ? Constants::ControlSchemeGamepad : Constants::ControlSchemeMouseKeyboard;
    // The lambda picks the overload that takes a name; the bare function name would be ambiguous
    // here.
    const auto canPerform = [](std::string_view action) { return CanFirstRobotPerform(action); };
    // Conditions are settled first, so no keys are looked up for words that are dropped.
    return FillInBoundKeys(KeepWhatCanBePerformed(text->Get(), canPerform), input, scheme);
}

bool ShowsArrow(TutorialHightlightType highlight, TutorialHightlightType corner) {
    const bool isTop = corner == TopLeft || corner == TopRight;
    const bool isLeft = corner == TopLeft || corner == BottomLeft;
    if (highlight == TopLeftButHideOnTouch)
        return corner == TopLeft && !SettingsManager::UseTouchUI();
    // A corner answers to its own name and to both sides that it lies on: TopLeft shows for
    // TopLeft, Top and Left.
    return highlight == corner || highlight == (isTop ? Top : Bottom) || highlight == (isLeft ? Left : Right);
}

bool Overlap(const Rect& one, const Rect& other) {
    // Areas that only share an edge do not overlap: 0 to 10 and 10 to 20 are clear of each other.
    return one.Min.x < other.Max.x && other.Min.x < one.Max.x && one.Min.y < other.Max.y && other.Min.y < one.Max.y;
}

bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* above = &object; above; above = above->Parent())
        if (above == &root)
            return true;
    return false;
}

bool IsAlignedRight(TutorialHightlightType highlight) {
    return highlight == NoneAlignedRight || highlight == TopRight || highlight == BottomRight;
}

} // namespace

// _authoredHeight is read from _root, so it must stay declared after it. It is taken before any
// hint stretches the box.
TutorialBox::TutorialBox(SceneObject& screen, float rightBaseOffset)
    : _screen(screen), _root(Widget<UIRect>(screen, "Panel")), _rightBaseOffset(rightBaseOffset),
      _authoredHeight(_root.Height()) {
    Hide();
}

void TutorialBox::Show(const TutorialEntry& entry) {
    _entry = &entry;
    const SceneObject* anchor = FindInScene(entry.AnchorRoot);
    // Without an anchor the box still shows, but UpdatePosition leaves it where it last was.
    _anchor = anchor ? anchor->GetComponent<UIRect>() : nullptr;
    SetDarkener(entry.DarkenerRoot.empty() ? nullptr : FindByPath(_screen, entry.DarkenerRoot));
    _root.Owner().SetActive(true);
    Widget<UIText>(_root.Owner(), "Text").SetText(TextForDevice(entry));
    FitHeightToText();
    ShowArrows();
    UpdatePosition();
}

void TutorialBox::FitHeightToText() {
    // The box's own height leaves two lines this much of the text's size as room above and below them together.
    constexpr float RoomRoundTheLines = 0.9f;
    // Back to the authored height before measuring, or the growth for the previous hint would be
    // counted into the margins.
    _root.SetHeight(_authoredHeight);
    UIText& text = Widget<UIText>(_root.Owner(), "Text");
    const float margins = _authoredHeight - text.GetRect().Height();
    const float lines = text.PreferredHeight(text.GetRect().Width());
    // With an authored height of 200, a text area of 120 and a font size of 40, the margins are
    // 80. Lines of 150 give 80 + 150 + 36 = 266, while lines of 80 give 196 and the box stays at
    // 200.
    _root.SetHeight(std::max(_authoredHeight, margins + lines + RoomRoundTheLines * text.FontSize()));
}

void TutorialBox::Hide() {
    _root.Owner().SetActive(false);
    SetDarkener(nullptr);
}

void TutorialBox::SetDarkener(SceneObject* layer) {
    // A layer that two hints in a row share is not switched off between them.
    if (_currentDarkener && _currentDarkener.Get() != layer)
        _currentDarkener->SetActive(false);
    _currentDarkener = layer;
    if (layer)
        layer->SetActive(true);
    // The layer takes every button, so the box says how to go on.
    WidgetObject(_root.Owner(), "Continue").SetActive(layer != nullptr);
}

void TutorialBox::ShowArrows() const {
    for (const TutorialHightlightType corner : {TopLeft, TopRight, BottomRight, BottomLeft}) {
        // The arrow widgets bear the names of the corner enumerators, so renaming one means
        // renaming the other.
        SceneObject& arrow = WidgetObject(_root.Owner(), EnumName(corner));
        arrow.SetActive(ShowsArrow(_entry->Highlight, corner));
        UIAnimation* animation = arrow.GetComponentInChildren<UIAnimation>();
        // The same arrows serve every hint, so an animation left running by the last one is
        // stopped when this entry wants none.
        if (animation && arrow.IsActive() && _entry->UseAnimation)
            animation->Play();
        else if (animation)
            animation->Stop();
    }
}

void TutorialBox::UpdatePosition() {
    // This also guards _entry, which is null until the first Show: the anchor is set only after
    // it.
    if (!_anchor)
        return;
    // The box is anchored at the right edge of the screen, by its own left side.
    const float rightmost = -(_rightBaseOffset + _root.Width());
    // Placing the box on the anchor's centre in world space lets AnchoredPosition return that spot
    // in the units of the entry's offset.
    _root.SetWorldPosition(_anchor->WorldRect().Center());
    Vec2 position = _root.AnchoredPosition() + _entry->Offset;
    if (IsAlignedRight(_entry->Highlight))
        position.x += rightmost;
    // The offsets are written for the box's own height: a taller box keeps the edge with the arrows where it was.
    const float growth = _root.Height() - _authoredHeight;
    // Extra height spreads evenly up and down. If the box grew by 60, it is lowered by 30 to hold
    // its top edge or raised by 30 to hold its bottom edge; with arrows at both, the top is held.
    if (ShowsArrow(_entry->Highlight, TopLeft) || ShowsArrow(_entry->Highlight, TopRight))
        position.y -= growth / 2;
    else if (ShowsArrow(_entry->Highlight, BottomLeft) || ShowsArrow(_entry->Highlight, BottomRight))
        position.y += growth / 2;
    // With a base offset of 140 and a width of 400, rightmost is -540: the left side goes no
    // further right, which leaves 140 free at the edge.
    _root.SetAnchoredPosition({std::min(position.x, rightmost), position.y});
    KeepArrowsOffTexts();
    KeepClearOfIcons();
}

void TutorialBox::KeepArrowsOffTexts() {
    const UICanvas* canvas = _anchor->Canvas();
    if (!canvas)
        return;
    std::vector<Rect>& arrows = _arrowAreas;
    arrows.clear();
    for (const TutorialHightlightType corner : {TopLeft, TopRight, BottomRight, BottomLeft})
        if (const SceneObject& arrow = WidgetObject(_root.Owner(), EnumName(corner)); arrow.IsActive())
            if (const UIRect* shape = arrow.GetComponent<UIRect>())
                arrows.push_back(shape->WorldRect());
    if (arrows.empty())
        return;
    // The words of the screen that the box points into, but not its own.
    std::vector<Rect>& texts = _textAreas;
    texts.clear();
    canvas->Owner().ForEachComponentInChildren<UIText>([&](UIText& text) {
        if (text.IsActiveAndEnabled() && !text.Text().empty() && !IsWithin(text.Owner(), _root.Owner()))
            texts.push_back(text.DrawnArea());
    });
    // Tests a sideways shift on copies of the areas, without moving the box.
    const auto isClear = [&](float shift) {
        return std::ranges::none_of(arrows, [&](const Rect& arrow) {
            const Rect moved{arrow.Min + Vec2(shift, 0), arrow.Max + Vec2(shift, 0)};
            return std::ranges::any_of(texts, [&](const Rect& text) { return Overlap(moved, text); });
        });
    };
    // Sideways, only so far that every arrow still reaches over its anchor.
    const Rect anchor = _anchor->WorldRect();
    float lowest = -FloatMax;
    float highest = FloatMax;
    for (const Rect& arrow : arrows) {
        // For an anchor from 100 to 200 and an arrow from 180 to 220, shifts from -120 to 20 are
        // allowed. Each further arrow can only narrow that range.
        lowest = std::max(lowest, anchor.Min.x - arrow.Max.x);
        highest = std::min(highest, anchor.Max.x - arrow.Min.x);
    }
    // An eighth of the first arrow's width, but at least 1, as a step of zero would never end the
    // search.
    const float step = std::max(arrows.front().Size().x / 8, 1.f);
    // Tries 0, then 5, -5, 10, -10 and so on for a step of 5, so the first clear shift is also the
    // smallest of those tried.
    for (float distance = 0; distance <= std::max(-lowest, highest); distance += step)
        for (const float shift : {distance, -distance})
            if (shift >= lowest && shift <= highest && isClear(shift)) {
                if (shift != 0)
                    _root.SetWorldPosition(_root.WorldPosition() + Vec2(shift, 0));
                return;
            }
}

void TutorialBox::KeepClearOfIcons() {
    ParticleUIManager* overlay = ParticleUIManager::Instance();
    if (!overlay)
        return;
    // The arrows belong to the box: they point at the icons, and need not lie on them.
    Rect covered = _root.WorldRect();
    for (const TutorialHightlightType corner : {TopLeft, TopRight, BottomRight, BottomLeft})
        if (const SceneObject& arrow = WidgetObject(_root.Owner(), EnumName(corner)); arrow.IsActive())
            if (const UIRect* shape = arrow.GetComponent<UIRect>()) {
                const Rect reach = shape->WorldRect();
                covered = {glm::min(covered.Min, reach.Min), glm::max(covered.Max, reach.Max)};
            }
    // Comes after the arrows are placed, and moves box and arrows together.
    const Vec2 shift = overlay->ShiftClearOfIcons(covered);
    if (shift != Vec2(0))
        _root.SetWorldPosition(_root.WorldPosition() + shift);
    // The area was measured before the move, so the shift is added to record where the box now
    // lies.
    overlay->RecordTipArea({covered.Min + shift, covered.Max + shift});
}

} // namespace halvorn
