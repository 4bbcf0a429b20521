/*
 * Turns widget events into one-shot sounds on the mixer. The handlers in the class pass their
 * setting to PlayIf, which checks the widget and plays the group that SoundNameOf derives from the
 * enum name.
 */
#include "core/audio/PlayUISound.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

namespace halvorn {

std::string SoundNameOf(UISoundType sound) {
    std::string name(EnumName(sound));
    // Each line replaces the first underscore left: "ui_button_generic_down" becomes
    // "ui/button_generic_down", then "ui/button/generic_down". Every name in the enum therefore
    // needs at least two underscores.
    name[name.find('_')] = '/';
    name[name.find('_')] = '/';
    return name;
}

bool PlayUISound::HasButton() const {
    return Owner().GetComponent<UIButton>() != nullptr;
}

bool PlayUISound::WantsDrag(const PointerEvent&) const {
    return _settings._onBeginDrag || _settings._onDrag || _settings._onEndDrag || _settings._onDrop;
}

void PlayUISound::PlayIf(bool isChosen) const {
    constexpr float Volume = 0.5f;
    if (!isChosen)
        return;
    const auto* selectable = Owner().GetComponent<UISelectable>();
    // An object without a selectable is not held back.
    if (!selectable || (selectable->IsInteractable() && selectable->IsEnabled()))
        AudioMixer::Instance()->Play(SoundName(), {.Volume = Volume});
}

void PlayUISound::StepSound(int steps) {
    const int count = static_cast<int>(EnumValues<UISoundType>().size());
    // Adding the count keeps the remainder from going negative: with 12 sounds, a step back from 0
    // gives 11.
    _settings._sound = static_cast<UISoundType>((ToIndex(_settings._sound) + steps + count) % count);
}

void PlayUISound::Settings::Describe(Fields& fields) {
    FIELD(_sound);
    FIELD(_onEnable);
    FIELD(_onDisable);
    FIELD(_onStart);
    FIELD(_onEnter);
    FIELD(_onExit);
    FIELD(_onDown);
    FIELD(_onUp);
    FIELD(_onSubmit);
    FIELD(_onCancel);
    FIELD(_onScroll);
    FIELD(_onBeginDrag);
    FIELD(_onDrag);
    FIELD(_onEndDrag);
    FIELD(_onDrop);
    FIELD(_onMove);
}

} // namespace halvorn
