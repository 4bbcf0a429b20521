#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvents.h"

#include <string>

namespace halvorn {

class Fields;

/// The interface sounds. Each is the name of its group, with underscores for the two slashes.
NAMED_ENUM(UISoundType, ui_button_generic_down = 0, ui_button_generic_up, ui_button_deny, ui_select_detail,
           ui_select_normal, ui_select_elite, ui_select_superior, ui_select_boss, ui_select_event, ui_select_shop,
           ui_select_treasure, ui_select_upgrade);

/// The mixer's group for an interface sound, such as "ui/button/generic_down".
std::string SoundNameOf(UISoundType sound);

/// Plays an interface sound when chosen things happen to its widget, unless the widget cannot be used.
class PlayUISound : public Component,
                    public IHoverHandler,
                    public IPressHandler,
                    public IDragHandler,
                    public IScrollHandler,
                    public IFocusHandler {
public:
    struct Settings {
        UISoundType _sound = UISoundType::ui_button_generic_down;
        bool _onEnable = false;
        bool _onDisable = false;
        bool _onStart = false;
        bool _onEnter = false;
        bool _onExit = false;
        bool _onDown = false;
        bool _onUp = false;
        bool _onSubmit = false;
        bool _onCancel = false;
        bool _onScroll = false;
        bool _onBeginDrag = false;
        bool _onDrag = false;
        bool _onEndDrag = false;
        bool _onDrop = false;
        bool _onMove = false;

        void Describe(Fields& fields);
    };

    explicit PlayUISound(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    std::string SoundName() const { return SoundNameOf(_settings._sound); }
    bool HasButton() const;
    /// These step through the sounds, wrapping around.
    void Prev() { StepSound(-1); }
    void Next() { StepSound(1); }

    void OnPointerEnter(const PointerEvent&) override { HandleEvent(_settings._onEnter); }
    void OnPointerExit(const PointerEvent&) override { HandleEvent(_settings._onExit); }
    void OnPointerDown(const PointerEvent&) override { HandleEvent(_settings._onDown); }
    void OnPointerUp(const PointerEvent&) override { HandleEvent(_settings._onUp); }
    void OnSubmit() override { HandleEvent(_settings._onSubmit); }
    void OnCancel() override { HandleEvent(_settings._onCancel); }
    void OnMove(MoveDirection) override { HandleEvent(_settings._onMove); }
    void OnScroll(const PointerEvent&) override { HandleEvent(_settings._onScroll); }
    void OnBeginDrag(const PointerEvent&) override { HandleEvent(_settings._onBeginDrag); }
    void OnDrag(const PointerEvent&) override { HandleEvent(_settings._onDrag); }
    void OnEndDrag(const PointerEvent&) override { HandleEvent(_settings._onEndDrag); }
    void OnDrop(const PointerEvent&) override { HandleEvent(_settings._onDrop); }

    /// Drags and the wheel that it has no sound for go on to the list that the widget stands in.
    bool WantsDrag(const PointerEvent&) const override;
    bool WantsScroll() const override { return _settings._onScroll; }

protected:
    void OnEnable() override { PlayIf(_settings._onEnable); }
    void Start() override { PlayIf(_settings._onStart); }
    void OnDisable() override { PlayIf(_settings._onDisable); }

private:
    void HandleEvent(bool isChosen) const { PlayIf(isChosen && IsEnabled()); }
    void PlayIf(bool isChosen) const;
    void StepSound(int steps);

    Settings _settings;
};

} // namespace halvorn
