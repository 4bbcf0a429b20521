/*
 * Keeps an index into a list of options and shows the choices in a popup built from two templates.
 * Open instantiates the list under the canvas, fills it, places it by the field and gives the
 * event system a callback for cancel. Picking an item, pressing the popup's own button, cancelling
 * and disabling the dropdown all end in Close. The popup handle is the only record of being open.
 */
#include "engine/ui/UIDropdown.h"

#include "engine/assets/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

namespace halvorn {

void UIDropdown::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    FIELD(Options);
    FIELD(List).Required();
    FIELD(Item).Required();
}

UIDropdown::UIDropdown(const Settings& settings)
    : UISelectable(settings), _options(settings.Options), _list(settings.List), _item(settings.Item) {}

void UIDropdown::SetOptions(std::vector<std::string> options) {
    // The items were built from the old options and carry their indices, so the list cannot stay
    // open.
    Close();
    _options = std::move(options);
    // Clamps the old value to the new count and refreshes the caption: value 5 with three options
    // becomes 2.
    SetValueWithoutNotify(_value);
}

void UIDropdown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    // Compares after clamping, so asking for 9 with four options and value 3 raises nothing.
    if (_value != before)
        OnValueChanged.Raise(_value);
}

void UIDropdown::SetValueWithoutNotify(int index) {
    // With no options the upper bound is 0 rather than -1. The value is then 0 without being a
    // valid index, which is why the caption tests for empty first.
    _value = ClampInt(index, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (UIText* caption = FindWidget<UIText>(Owner(), "Value"))
        caption->SetText(_options.empty() ? "" : _options[static_cast<std::size_t>(_value)]);
}

void UIDropdown::Open() {
    // Turning away an empty list here guarantees that AddItems returns a button and not null.
    if (IsOpen() || _options.empty() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    SceneObject& popup = _list->Instantiate(&GetRect().Canvas()->Owner());
    _popup = popup;
    Widget<UIButton>(popup, popup.Name()).OnClick.Subscribe(this, &UIDropdown::Close);
    auto& list = Widget<UIScrollView>(popup, "List");
    UISelectable* chosen = AddItems(list.Content().Owner());
    PlaceList(list);
    // Has to follow PlaceList, which settles the height of the list.
    list.Reveal(chosen->GetRect());

    UIEventSystem::Instance()->SetPopup(popup, [this] { Close(); });
    UIEventSystem::Instance()->HandOverSelection(&chosen->Owner());
}

void UIDropdown::Close() {
    // Clearing the handle first makes a nested Close, set off by the focus handlers below, return
    // at once.
    SceneObject* popup = std::exchange(_popup, nullptr).Get();
    if (!popup)
        return;
    UIEventSystem& events = *UIEventSystem::Instance();
    if (events.Selected() && events.Selected()->IsInside(*popup))
        events.HandOverSelection(&Owner());
    popup->SetActive(false);
    popup->Destroy();
}

void UIDropdown::OnDisable() {
    UISelectable::OnDisable();
    Close();
}

UISelectable* UIDropdown::AddItems(SceneObject& content) {
    UISelectable* chosen = nullptr;
    int index = 0;
    for (const std::string& option : _options) {
        SceneObject& item = _item->Instantiate(&content);
        item.SetName(fmt::format("Option{}", index));
        Widget<UIText>(item, "Label").SetText(option);
        WidgetObject(item, "Chosen").SetActive(index == _value);
        auto& button = Widget<UIButton>(item, item.Name());
        button.OnClick.Subscribe(this, [this, index] {
            // Closing first lets whoever hears of the new value find the list closed.
            Close();
            SetValue(index);
        });
        chosen = index++ == _value ? &button : chosen;
    }
    return chosen;
}

void UIDropdown::PlaceList(UIScrollView& view) const {
    UIRect& list = view.GetRect();
    const UIRect& screen = *list.ParentRect();
    const UIRect* field = FindWidget<UIRect>(Owner(), "Field");
    const Rect world = (field ? *field : GetRect()).WorldRect();
    const Rect box{screen.ToLocal(world.Min), screen.ToLocal(world.Max)};
    list.SetWidth(box.Size().x);
    // Heights are read only after a layout at the final width.
    list.RebuildLayout();

    const float below = box.Min.y - screen.LocalRect().Min.y;
    const float above = screen.LocalRect().Max.y - box.Max.y;
    // Takes off the empty room in the window: a list of 300 with a window of 280 and content of
    // 100 wants 120.
    const float wanted = list.Height() - std::max(0.0f, view.WindowHeight() - view.Content().Height());
    // Wanting 200 with 150 below and 250 above, it opens upwards; with only 100 above, it opens
    // down and is cut to 150.
    const bool opensDown = wanted <= below || below >= above;
    list.SetHeight(std::min(wanted, opensDown ? below : above));
    // The pivot is the edge that touches the field, so the list extends away from it.
    list.SetPivot({0, opensDown ? 1 : 0});
    list.SetWorldPosition({world.Min.x, opensDown ? world.Min.y : world.Max.y});
    list.RebuildLayout();
}

} // namespace halvorn
