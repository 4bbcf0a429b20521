#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace halvorn {

/// The state of the mouse or of one finger in a frame.
struct PointerSample {
    static constexpr int MouseId = -1;

    int Id = MouseId;
    Vec2 Position{};
    bool IsDown = false;
    /// Also true when it went up again within the frame.
    bool WentDown = false;
    Vec2 Scroll{};
};

/// All that the widgets learn of the devices in one frame. A pointer that is no longer listed has left.
struct UIInput {
    std::span<const PointerSample> Pointers;
    /// The direction held.
    Vec2 Navigate{};
    /// The right stick, up positive.
    float StickScroll = 0;
    bool Submit = false;
    bool Cancel = false;
};

} // namespace halvorn
