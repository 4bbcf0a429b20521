/*
 * Keeps the settings panel in step with settings that hold an applied and an unapplied value side
 * by side. Edits go to the unapplied values, and each reported change leads to UpdateDirty, which
 * decides whether "Apply" can be pressed. Hide puts the unapplied values back, so anything worth
 * keeping has to be committed before it runs. Binding rows take their own path: LoadBindings fills
 * them and remembers their applied texts, which IsAnyBindingChanged compares with the current
 * ones.
 */
#include "menus/settings/SettingsManagerUI.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "menus/MenuInput.h"
#include "menus/settings/InputSettingEntry.h"
#include "menus/settings/SettingControls.h"
#include "menus/settings/SettingWidgets.h"

namespace halvorn {

SettingsManagerUI::SettingsManagerUI(const Settings& settings) : AbstractPanelController(settings) {}

SettingsManagerUI::~SettingsManagerUI() = default;

void SettingsManagerUI::Show() {
    AbstractPanelController::Show();
    if (!IsOpen())
        return;
    // Comes before UpdateDirty, which dereferences _controls: on the first showing they are
    // created in here.
    UpdateControllers(/*showApplied=*/true);
    UpdateDirty();
    // Whatever UpdateDirty found, a panel that has just opened keeps "Apply" disabled until the
    // next change is reported.
    Widget<UIButton>(Root(), "Apply").SetInteractable(false);
    if (NeedsSelection())
        SelectDefault();
}

void SettingsManagerUI::Hide(bool) {
    if (IsOpen()) {
        _controls->Revert();
        for (StringSetting& overrides : SettingsManager::InputSettings())
            overrides.SetUnappliedValue(overrides.Value());
        LoadBindings(/*areApplied=*/true);
    }
    AbstractPanelController::Hide(false);
}

void SettingsManagerUI::SelectDefault() {
    for (UIToggle* tab : WidgetObject(Root(), "Tabs").GetComponentsInChildren<UIToggle>())
        if (tab->IsOn())
            tab->Select();
}

void SettingsManagerUI::ApplyAndClose() {
    // Must come before Hide, which would otherwise set the bindings back to their old applied
    // values.
    SettingsManager::ApplyAll();
    Hide(false);
}

void SettingsManagerUI::ResetAllToDefault() {
    SettingsManager::ResetAllToDefault();
    // With false the rows show the unapplied defaults while _appliedBindings keeps the old texts,
    // so UpdateDirty can still see the difference.
    UpdateControllers(/*showApplied=*/false);
    UpdateDirty();
}

void SettingsManagerUI::UpdateControllers(bool showApplied) {
    if (!_controls)
        Initialize();
    _controls->Show(showApplied);
    LoadBindings(showApplied);
    for (SettingWidget* widget : Root().GetComponentsInChildren<SettingWidget>())
        widget->Refresh();
}

void SettingsManagerUI::UpdateDirty() {
    Widget<UIButton>(Root(), "Apply").SetInteractable(_controls->IsAnyChanged() || IsAnyBindingChanged());
    Widget<UIToggle>(Root(), "UseGore").SetInteractable(Widget<UIToggle>(Root(), "UseBlood").IsOn());
    Widget<UIToggle>(Root(), "UseTouchUI").SetInteractable(HasGamepad());
    WidgetObject(Root(), "ScreenTintPower").SetActive(false);
}

bool SettingsManagerUI::HasGamepad() {
    const InputSystem& input = *InputSystem::Instance();
    return input.Gamepad() || (input.Keyboard() && input.Mouse());
}

PlayerInput* SettingsManagerUI::PlayerInput() {
    // Tries the input of player 0 first and then whichever exists. The result is kept through
    // SetInput, so a later call finds it without searching.
    if (!Input())
        SetInput(InputOfActivePlayer(0));
    if (!Input()) {
        Log::Error("Player input is missing, searching for first object by type.");
        SetInput(AnyPlayerInput());
    }
    return Input();
}

UIText& SettingsManagerUI::OverlayText() const {
    return Widget<UIText>(Overlay(), "RebindText");
}

void SettingsManagerUI::Wake() {
    AbstractPanelController::Wake();
    // Collected before anything else, because LoadBindings and Initialize both walk this list.
    _inputSettingEntries = Root().GetComponentsInChildren<InputSettingEntry>();
    // In the game scene the bindings wait for the preparation event, whose handler also sets the
    // input.
    if (LoadingManager::InGameScene())
        LoadingManager::Instance()->OnGameScenePreparation.Subscribe(this,
                                                                     &SettingsManagerUI::HandleOnGameScenePreparation);
    else
        LoadBindings(/*areApplied=*/true);
}

void SettingsManagerUI::Initialize() {
    _controls = std::make_unique<SettingControls>(Root());
    _controls->OnChanged.Subscribe(this, &SettingsManagerUI::UpdateDirty);
    Localization::Instance()->OnLocaleChanged.Subscribe(_controls.get(), &SettingControls::SetupLocalizedOptions);
    InputSystem::Instance()->OnDeviceChanged.Subscribe(this, &SettingsManagerUI::UpdateDirty);

    for (InputSettingEntry* entry : _inputSettingEntries) {
        entry->OnValueChanged.Subscribe(this, [this](int index, const std::string& overrides) {
            SettingsManager::InputSettings()[index].SetUnappliedValue(overrides);
            UpdateDirty();
        });
    }
    Widget<UIButton>(Root(), "Apply").OnClick.Subscribe(this, &SettingsManagerUI::ApplyAndClose);
    Widget<UIButton>(Root(), "Cancel").OnClick.Subscribe(this, &SettingsManagerUI::CancelAndClose);
    Widget<UIButton>(Root(), "Defaults").OnClick.Subscribe(this, &SettingsManagerUI::ResetAllToDefault);
    ConnectTabs();
}

void SettingsManagerUI::ConnectTabs() {
    for (UIToggle* tab : WidgetObject(Root(), "Tabs").GetComponentsInChildren<UIToggle>()) {
        SceneObject& page = WidgetObject(Root(), "Pages/" + tab->Owner().Name());
        // Set once by hand, since the subscription below only reports later changes. A tab named
        // "Audio" drives "Pages/Audio".
        page.SetActive(tab->IsOn());
        tab->OnValueChanged.Subscribe(&page, &SceneObject::SetActive);
    }
}

void SettingsManagerUI::LoadBindings(bool areApplied) {
    if (areApplied)
        _appliedBindings.clear();
    for (InputSettingEntry* entry : _inputSettingEntries) {
        const StringSetting& overrides = SettingsManager::InputSettings()[entry->ActionIndex()];
        entry->SetValueWithoutNotify(areApplied ? overrides.Value() : overrides.GetUnappliedValue());
        // Reads the text back from the row instead of taking the stored one, so a row that writes
        // the same overrides differently does not count as changed.
        if (areApplied)
            _appliedBindings.push_back(entry->Value());
    }
}

bool SettingsManagerUI::IsAnyBindingChanged() const {
    // Compares row by row in the same order. Lists of different lengths also count as changed.
    return !std::ranges::equal(_inputSettingEntries, _appliedBindings, {}, &InputSettingEntry::Value);
}

void SettingsManagerUI::HandleOnGameScenePreparation() {
    // Unsubscribes first, so that one preparation is handled and later ones are not.
    LoadingManager::Instance()->OnGameScenePreparation.Unsubscribe(this);
    SetInput(InputOfActivePlayer(0));
    LoadBindings(/*areApplied=*/true);
}

} // namespace halvorn
