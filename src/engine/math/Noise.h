#pragma once

namespace halvorn {

/// Smooth gradient noise in 0..1, with features about one unit wide. It is 0.5 at whole coordinates.
float Noise(float x, float y);

/// The same, repeating every `period` units, which must be a power of two up to 256.
float TilingNoise(float x, float y, int period, int seed = 0);

} // namespace halvorn
