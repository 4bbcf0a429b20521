#pragma once

#include "core/utils/FloatRange.h"
#include "engine/assets/Asset.h"

namespace halvorn {

/// The pace at which a map's bosses fight, in seconds.
class BossBehaviorConfiguration : public Asset {
public:
    FloatRange AimTime() const { return _aimTime; }
    FloatRange ActionInterval() const { return _actionInterval; }

    void Describe(Fields& fields) override;

private:
    FloatRange _aimTime{1.0f, 1.0f};
    FloatRange _actionInterval{1.0f, 1.0f};
};

} // namespace halvorn
