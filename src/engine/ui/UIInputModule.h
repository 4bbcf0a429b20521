#pragma once

#include "engine/base/Singleton.h"
#include "engine/ui/UIInput.h"

#include <memory>
#include <vector>

namespace halvorn {

class InputActionAsset;
class InputActions;

/// Reads the devices for the event system: the mouse and fingers directly, the rest through the action map "UI",
/// from every device whoever it belongs to.
class UIInputModule : public Singleton<UIInputModule> {
public:
    UIInputModule();
    ~UIInputModule();

    /// Without an asset only the pointers work. Null lets go of the asset, which must be done before it is destroyed.
    void SetActionAsset(const InputActionAsset* asset);
    /// Its own set of the asset's actions, or null.
    InputActions* Actions() const { return _actions.get(); }

    /// Switched off, it reports no pointer and no action.
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    /// Enables or disables the map "UI". The pointers rest with it.
    void SetActionsEnabled(bool areEnabled);

    /// This frame's input. It is valid until the next call.
    UIInput Read();

private:
    void ReadPointers();

    std::unique_ptr<InputActions> _actions;
    std::vector<PointerSample> _pointers;
    bool _isEnabled = true;
};

} // namespace halvorn
