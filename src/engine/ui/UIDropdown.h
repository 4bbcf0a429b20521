#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UISelectable.h"

#include <string>
#include <vector>

namespace halvorn {

class ObjectTemplate;
class UIScrollView;

/// One choice out of several, picked from a scrolling list that opens over everything else on its canvas.
/// The UIText called "Value" below it shows the choice, and the list opens from the rectangle called "Field", or its
/// own.
class UIDropdown : public UISelectable {
public:
    struct Settings : UISelectable::Settings {
        std::vector<std::string> Options;
        /// Covers the canvas with a button that closes it, and holds a UIScrollView called "List".
        const ObjectTemplate* List = nullptr;
        /// A UIButton with a UIText called "Label" and an object called "Chosen".
        const ObjectTemplate* Item = nullptr;

        void Describe(Fields& fields);
    };

    explicit UIDropdown(const Settings& settings);

    Event<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    /// Keeps the value, as far as the new options reach, and reports nothing.
    void SetOptions(std::vector<std::string> options);
    /// The index of the chosen option.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return static_cast<bool>(_popup); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent&) override { Open(); }
    void OnSubmit() override { Open(); }

protected:
    void Wake() override { SetValueWithoutNotify(_value); }
    void OnDisable() override;

private:
    /// Returns the button of the chosen option.
    UISelectable* AddItems(SceneObject& content);
    void PlaceList(UIScrollView& view) const;

    std::vector<std::string> _options;
    int _value = 0;
    const ObjectTemplate* _list;
    const ObjectTemplate* _item;
    Handle<SceneObject> _popup;
};

} // namespace halvorn
