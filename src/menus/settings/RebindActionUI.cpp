/*
 * Shows a binding in up to four slots and runs the rebind that replaces it. SetBinding stores the
 * action and the binding's id; the display and the rebind each look up its place from these. A
 * click starts a RebindOperation, whose end, by completion or cancelling, goes through EndRebind
 * to close the prompt, tell the listeners and redraw. A composite is rebound as a chain of such
 * operations, one for each part. The overlay belongs to the settings panel and is shared by its
 * controls.
 */
#include "menus/settings/RebindActionUI.h"

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RebindOperation.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "hud/ShownIcons.h"
#include "menus/settings/SettingsManagerUI.h"

namespace halvorn {
namespace {

constexpr int SlotCount = 4;

SceneObject& Slot(SceneObject& control, int slot) {
    return WidgetObject(control, fmt::format("Slot{}", slot));
}

void ShowInSlot(SceneObject& slot, const Texture* icon, std::string_view text) {
    auto& image = Widget<UIImage>(slot, "Icon");
    auto& label = Widget<UIText>(slot, "Key");
    // An icon takes precedence over the text, and a slot with neither is hidden altogether.
    slot.SetActive(icon || !text.empty());
    image.Owner().SetActive(icon != nullptr);
    image.SetSprite(icon);
    label.Owner().SetActive(icon == nullptr);
    label.SetText(text);
}

/// A word of the input asset in the player's language, if the texts have it.
std::string Translated(std::string_view word) {
    const std::string key = fmt::format("binding.word.{}", word);
    return Localization::Has(key) ? Localization::Get(key) : std::string(word);
}

} // namespace

// Constructor and destructor are defined here because the header only declares RebindOperation,
// and the unique_ptr needs the full type to delete it.
RebindActionUI::RebindActionUI() = default;

RebindActionUI::~RebindActionUI() = default;

void RebindActionUI::SetBinding(InputAction& action, std::string bindingId) {
    _action = action;
    _bindingId = std::move(bindingId);
    UpdateBindingDisplay();
}

void RebindActionUI::UpdateBindingDisplay() const {
    if (!_action)
        return;
    const int index = _action->FindBinding(_bindingId);
    const bool isComposite = index >= 0 && _action->Bindings()[index].IsComposite();
    // Once false, this stays false for the remaining slots. Take a composite at place 2 with one
    // part at 3, followed by another composite at 4 with a part at 5: slot 0 shows 3, slot 1 fails
    // at 4, and slot 2 stays empty although 5 is a part, because it belongs to the other
    // composite.
    bool isFilled = index >= 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const int shown = isComposite ? index + 1 + slot : index;
        isFilled = isFilled && (isComposite ? IsPart(shown) : slot == 0);
        FillSlot(slot, isFilled ? std::optional(shown) : std::nullopt);
    }
}

void RebindActionUI::StartInteractiveRebind() {
    const std::optional<int> index = ResolveActionAndBinding();
    if (!index)
        return;
    // A composite has no control of its own, so its rebind starts at the part right after it. One
    // without parts starts nothing.
    if (!_action->Bindings()[*index].IsComposite())
        PerformInteractiveRebind(*index, /*allCompositeParts=*/false);
    else if (IsPart(*index + 1))
        PerformInteractiveRebind(*index + 1, /*allCompositeParts=*/true);
}

void RebindActionUI::ResetToDefault() {
    const std::optional<int> index = ResolveActionAndBinding();
    if (!index)
        return;
    // A composite's parts directly follow it in the list, so the loop ends at the first binding
    // that is not a part.
    if (!_action->Bindings()[*index].IsComposite())
        _action->RemoveBindingOverride(*index);
    else
        for (int part = *index + 1; IsPart(part); ++part)
            _action->RemoveBindingOverride(part);
    UpdateBindingDisplay();
}

std::string RebindActionUI::GetControlPath() const {
    const int index = _action ? _action->FindBinding(_bindingId) : -1;
    return index >= 0 ? _action->BindingDisplayString(index) : std::string();
}

void RebindActionUI::Wake() {
    Owner().GetComponent<UIButton>()->OnClick.Subscribe(this, &RebindActionUI::StartInteractiveRebind);
}

void RebindActionUI::OnEnable() {
    // Another pad may have other pictures on its buttons, and another language other names on the keys.
    if (InputSystem* input = InputSystem::Instance())
        input->OnDeviceChanged.Subscribe(this, &RebindActionUI::UpdateBindingDisplay);
    if (Localization* texts = Localization::Instance())
        texts->OnLocaleChanged.Subscribe(this, [this](const Locale&) { UpdateBindingDisplay(); });
    UpdateBindingDisplay();
}

void RebindActionUI::OnDisable() {
    if (InputSystem* input = InputSystem::Instance())
        input->OnDeviceChanged.Unsubscribe(this);
    if (Localization* texts = Localization::Instance())
        texts->OnLocaleChanged.Unsubscribe(this);
    // The overlay is hidden only if this control was waiting, since it may be showing another
    // control's prompt. EndRebind is not used here, as it would also redraw and select a button
    // that is being disabled.
    if (std::exchange(_rebindOperation, nullptr) && SettingsManagerUI::Instance())
        SettingsManagerUI::Instance()->Overlay().SetActive(false);
}

std::optional<int> RebindActionUI::ResolveActionAndBinding() const {
    // A control that was never given a binding is passed over silently; only an id that the action
    // lacks is logged.
    if (!_action || _bindingId.empty())
        return std::nullopt;
    const int index = _action->FindBinding(_bindingId);
    if (index >= 0)
        return index;
    Log::Error("Cannot find binding with ID '{0}' on '{1}'", _bindingId, _action->Name());
    return std::nullopt;
}

bool RebindActionUI::IsPart(int bindingIndex) const {
    // A place past the end is simply no part, so callers may step beyond the last binding. The
    // action must be set and the place must not be negative.
    return bindingIndex < std::ssize(_action->Bindings()) && _action->Bindings()[bindingIndex].IsPartOfComposite();
}

void RebindActionUI::FillSlot(int slot, std::optional<int> bindingIndex) const {
    const InputBinding* binding = bindingIndex ? &_action->Bindings()[*bindingIndex] : nullptr;
    if (!binding || binding->EffectivePath().empty())
        return ShowInSlot(Slot(Owner(), slot), nullptr, {});

    std::string name = binding->DisplayString();
    // The icon lookup gets the whole name; only afterwards is a part's name cut at its first
    // space, so "Page Up" would become "Page". A name without a space stays whole.
    const Texture* icon = ShownIcon(binding->EffectivePath(), name);
    // Four parts share the button, so each has room for one word.
    if (binding->IsPartOfComposite())
        name = name.substr(0, name.find(' '));
    ShowInSlot(Slot(Owner(), slot), icon, name);
}

// Waits for a new control for one binding. With allCompositeParts, completing one part starts the
// next: for parts at 3 to 6, completing 6 ends the chain because 7 is no part. Cancelling ends it
// at once, and parts already rebound keep their new controls.
void RebindActionUI::PerformInteractiveRebind(int bindingIndex, bool allCompositeParts) {
    if (_rebindOperation)
        _rebindOperation->Cancel();
    _rebindOperation = std::make_unique<RebindOperation>(*_action, bindingIndex);
    _rebindOperation->CancelControl = Control::Escape;
    _rebindOperation->ExcludedControls = {Control::MousePosition};
    _rebindOperation->OnCancel = [this] { EndRebind(); };
    _rebindOperation->OnComplete = [this, bindingIndex, allCompositeParts] {
        EndRebind();
        if (allCompositeParts && IsPart(bindingIndex + 1))
            PerformInteractiveRebind(bindingIndex + 1, allCompositeParts);
    };
    // First, because it cancels any other control's rebind, which hides the overlay.
    _rebindOperation->Start();
    ShowPrompt(bindingIndex);
    OnRebindStarted.Raise(*this);
}

void RebindActionUI::ShowPrompt(int bindingIndex) const {
    const SettingsManagerUI* panel = SettingsManagerUI::Instance();
    // Without a settings panel the button itself carries the prompt, in its first slot with the
    // others cleared. The redraw in EndRebind brings the binding back.
    if (!panel) {
        for (int slot = 0; slot < SlotCount; ++slot)
            ShowInSlot(Slot(Owner(), slot), nullptr, slot == 0 ? Localization::Get("binding.waiting") : std::string());
        return;
    }
    const std::string part =
        IsPart(bindingIndex)
            ? Localization::Format("binding.name", Translated(_action->Bindings()[bindingIndex].Name()))
            : "";
    // Reads the running operation, so the prompt can only be shown once that exists.
    const ExpectedControl expected = _rebindOperation->Expects();
    panel->Overlay().SetActive(true);
    panel->OverlayText().SetText(
        expected == ExpectedControl::Any
            ? Localization::Format("binding.waitingfor2", part)
            : Localization::Format("binding.waitingfor1", part, Translated(EnumName(expected))));
}

void RebindActionUI::EndRebind() {
    if (const SettingsManagerUI* panel = SettingsManagerUI::Instance())
        panel->Overlay().SetActive(false);
    // The operation is dropped before the event, so listeners find OngoingRebind null. In a
    // composite's chain the event is raised after each part, not once at the end.
    _rebindOperation.reset();
    OnRebindStopped.Raise(*this);
    UpdateBindingDisplay();
    // Gives the focus back to this button, so that a gamepad or keyboard can go on from here.
    Owner().GetComponent<UIButton>()->Select();
}

} // namespace halvorn
