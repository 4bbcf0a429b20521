#pragma once

#include "engine/audio/synth/SoundLayer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvorn {

/// How a set of layers is played on one occasion.
struct Performance {
    /// Multiplies the layers' pitches: 1 leaves them in hertz.
    float Frequency = 1;
    /// Seconds for which sustaining layers are held.
    float Gate = 0;
    /// The gate is a loop's length: sustaining layers run evenly and overlap themselves at the seam.
    bool IsLoop = false;
    /// How far each layer's tone and gain stray from what is written, from 0 to 1.
    float Variance = 0;
    std::uint32_t Seed = 1;
};

/// Seconds until the last of the layers has ended.
float LengthOfLayers(std::span<const SoundLayer> layers, float gate);

/// The sum of the layers, as mono samples.
std::vector<float> RenderLayers(std::span<const SoundLayer> layers, const Performance& performance);

} // namespace halvorn
