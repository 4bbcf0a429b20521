#pragma once

#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class ObjectTemplate;
class PlayerData;
class UIButton;
class UIGroup;

/// Lists the stored runs that have points under "Entries", best first. Without any it hides its object.
class HighscoreUIController : public UIWidget {
public:
    struct Settings {
        /// Has a HighscoreUIEntryController.
        const ObjectTemplate* TextEntryTemplate = nullptr;

        void Describe(Fields& fields);
    };

    explicit HighscoreUIController(const Settings& settings) : _settings(settings) {}

protected:
    void Start() override;
    void Update() override;

private:
    const Settings& _settings;
    UIGroup* _rayCaster = nullptr;
};

/// A button with a stored run's "Points", which opens that run's results.
class HighscoreUIEntryController : public UIWidget, public IHoverHandler, public IFocusHandler {
public:
    /// `rank` counts from 1.
    void Initialize(PlayerData& playerData, int rank);
    void OnClick() const;

    void OnPointerEnter(const PointerEvent&) override { ShowSelection(true); }
    void OnPointerExit(const PointerEvent&) override { ShowSelection(false); }
    void OnSelect() override { ShowSelection(true); }
    void OnDeselect() override { ShowSelection(false); }

protected:
    void Wake() override;
    void Update() override;

private:
    void ShowSelection(bool isShown) const { WidgetObject(Owner(), "Selection").SetActive(isShown); }

    UIButton* _button = nullptr;
    Handle<PlayerData> _playerData;
};

} // namespace halvorn
