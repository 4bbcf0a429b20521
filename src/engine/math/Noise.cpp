#include "engine/math/Noise.h"

#include "engine/math/Scalar.h"

#include <stb_perlin.h>

namespace halvorn {
namespace {

constexpr int LatticeSize = 256;

/// The library turns coordinates into ints unchecked, so they are brought onto its lattice first.
float OnLattice(float coordinate) {
    return std::isfinite(coordinate) ? Repeat(coordinate, LatticeSize) : 0;
}

} // namespace

float Noise(float x, float y) {
    return TilingNoise(x, y, LatticeSize);
}

float TilingNoise(float x, float y, int period, int seed) {
    return Clamp01(0.5f + 0.7f * stb_perlin_noise3_seed(OnLattice(x), OnLattice(y), 0, period, period, 0, seed));
}

} // namespace halvorn
