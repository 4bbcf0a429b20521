/*
 * Declares the boss timings: aiming may take no time, actions need a positive interval.
 */
#include "data/maps/BossBehaviorConfiguration.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void BossBehaviorConfiguration::Describe(Fields& fields) {
    FIELD(_aimTime).Min(0);
    FIELD(_actionInterval).Positive();
}

} // namespace halvorn
