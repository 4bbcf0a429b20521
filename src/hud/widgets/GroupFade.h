#pragma once

#include "engine/routines/Routine.h"
#include "engine/ui/UIGroup.h"

namespace halvorn {

/// Makes a group transparent and switches its object off.
void PutAway(UIGroup& group);

/// Switches a group's object on, and takes its opacity to `target` at so much a second. The group must outlive the
/// routine.
Routine FadeGroup(UIGroup* group, float target, float speed);

inline Wait DelayMilliseconds(int milliseconds) {
    return Delay(static_cast<float>(milliseconds) / 1000);
}

} // namespace halvorn
