#pragma once

#include "engine/ui/UIWidget.h"

#include <string>

namespace halvorn {

class PlayerInput;

/// An overlay for finding input faults. It lasts through every scene, counts presses, and shows the focus, the control
/// scheme and the paired devices.
class InputTestUI : public UIWidget {
public:
    void OnButtonClicked();

protected:
    void Wake() override;
    void Update() override;

private:
    std::string DescribeInput();
    void Write(std::string_view label, std::string_view text) const;

    Handle<PlayerInput> _playerInput;
    int _touchCount = 0;
    int _mouseCount = 0;
    int _clickCount = 0;
};

} // namespace halvorn
