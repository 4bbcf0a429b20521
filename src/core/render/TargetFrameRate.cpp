/*
 * Hands the configured cap to the platform once, in Start, and logs the value read back from it
 * rather than the one asked for.
 */
#include "core/render/TargetFrameRate.h"

#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace halvorn {

void TargetFrameRate::Settings::Describe(Fields& fields) {
    fields("targetFrameRate", FramesPerSecond);
}

void TargetFrameRate::Start() {
    Platform::Instance()->SetTargetFrameRate(_targetFrameRate);
    Log::Info("TargetFrameRate.Start  {}", Platform::Instance()->TargetFrameRate());
}

} // namespace halvorn
