#pragma once

#include "engine/base/Singleton.h"
#include "menus/panels/AbstractPanelController.h"

#include <memory>

namespace halvorn {

class InputSettingEntry;
class SettingControls;
class UIText;

/// The settings panel of both scenes. Its controls edit the unapplied values; "Apply" commits them, and every other way
/// of closing it discards them. The toggles under "Tabs" each show the page of their name under "Pages".
class SettingsManagerUI : public AbstractPanelController, public Singleton<SettingsManagerUI> {
public:
    explicit SettingsManagerUI(const Settings& settings);
    ~SettingsManagerUI() override;

    void Show() override;
    /// Never completes a node.
    void Hide(bool isVictory) override;
    void SelectDefault() override;

    void ApplyAndClose();
    void CancelAndClose() { Hide(false); }
    /// Shows the defaults, which are still to be applied.
    void ResetAllToDefault();
    /// Shows the applied or the unapplied values.
    void UpdateControllers(bool showApplied);
    /// Lets "Apply" be pressed exactly when something differs from what is applied.
    void UpdateDirty();

    /// Whether there is anything to play with once the touch controls are off: a pad, or a keyboard with a mouse.
    static bool HasGamepad();
    /// Whose actions the binding rows edit. Null only in a scene without any.
    halvorn::PlayerInput* PlayerInput();
    /// Shown while a rebind waits for a control.
    SceneObject& Overlay() const { return WidgetObject(Root(), "RebindOverlay"); }
    UIText& OverlayText() const;

protected:
    void Wake() override;

private:
    void Initialize();
    void ConnectTabs();
    void LoadBindings(bool areApplied);
    bool IsAnyBindingChanged() const;
    void HandleOnGameScenePreparation();

    /// Null until the panel is first shown.
    std::unique_ptr<SettingControls> _controls;
    /// In the order of the gameplay actions.
    std::vector<InputSettingEntry*> _inputSettingEntries;
    /// The applied overrides as the rows write them, which leaves out whatever was damaged.
    std::vector<std::string> _appliedBindings;
};

} // namespace halvorn
