/*
 * A fade runs as a routine, one step a frame, and ends when the alpha equals the target, which
 * MoveTowards reaches without overshooting.
 */
#include "hud/widgets/GroupFade.h"

#include "engine/base/Clock.h"

namespace halvorn {

void PutAway(UIGroup& group) {
    group.SetAlpha(0);
    group.Owner().SetActive(false);
}

Routine FadeGroup(UIGroup* group, float target, float speed) {
    group->Owner().SetActive(true);
    while (group->Alpha() != target) {
        group->SetAlpha(MoveTowards(group->Alpha(), target, Clock::Delta() * speed));
        co_await NextFrame();
    }
}

} // namespace halvorn
