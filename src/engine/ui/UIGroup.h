#pragma once

#include "engine/ui/UIWidget.h"

namespace halvorn {

/// Fades, disables or hides from the pointer everything from its object down.
class UIGroup : public UIWidget {
public:
    struct Settings {
        float Alpha = 1;
        bool Interactable = true;
        bool BlocksPointer = true;

        void Describe(Fields& fields);
    };

    UIGroup() : UIGroup(Settings{}) {}
    explicit UIGroup(const Settings& settings);

    float Alpha() const { return _settings.Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha) { _settings.Alpha = Clamp01(alpha); }
    bool IsInteractable() const { return _settings.Interactable; }
    void SetInteractable(bool interactable) { _settings.Interactable = interactable; }
    /// False lets the pointer through to what lies behind.
    bool BlocksPointer() const { return _settings.BlocksPointer; }
    void SetBlocksPointer(bool blocks) { _settings.BlocksPointer = blocks; }

private:
    Settings _settings;
};

/// Hides, from the eye and from the pointer, whatever its children have outside its rectangle.
class UIClipMask : public UIWidget {};

/// Makes a panel modal: its rectangle takes the pointer, and the focus cannot move to anything drawn before it.
class UIInputBlocker : public UIWidget {};

} // namespace halvorn
