/*
 * Draws from the two range types, prints and hashes them, and transfers them from content.
 * Equality and hash of a FloatRange both go through CanonicalBits, so ranges that compare equal
 * also hash alike.
 */
#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "engine/assets/Fields.h"
#include "engine/math/Random.h"

#include <bit>

#include <fmt/core.h>

namespace halvorn {
namespace {

/// The value's bits, the same for both zeros and for every kind of not-a-number.
uint32_t CanonicalBits(float value) {
    if (std::isnan(value))
        return std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    // Zero is tested by value, because 0 and -0 compare equal but differ in the sign bit.
    return value == 0 ? 0 : std::bit_cast<uint32_t>(value);
}

int32_t HashEnds(uint32_t min, uint32_t max) {
    // Unsigned arithmetic wraps on overflow, where signed would be undefined. The integer range [1
    // - 3] gives 17 + 69 = 86.
    return static_cast<int32_t>(17 * min + 23 * max);
}

} // namespace

float FloatRange::GetRandomValueInRange() const {
    return Random::Range(min, max);
}

std::string FloatRange::ToString() const {
    return fmt::format("[{0} - {1}]", min, max);
}

int32_t FloatRange::GetHashCode() const {
    return HashEnds(CanonicalBits(min), CanonicalBits(max));
}

bool FloatRange::operator==(const FloatRange& other) const {
    return CanonicalBits(min) == CanonicalBits(other.min) && CanonicalBits(max) == CanonicalBits(other.max);
}

int IntRange::GetRandomValueInRange() const {
    return Random::Range(min, max);
}

std::string IntRange::ToString() const {
    return fmt::format("[{0} - {1}]", min, max);
}

int32_t IntRange::GetHashCode() const {
    return HashEnds(static_cast<uint32_t>(min), static_cast<uint32_t>(max));
}

void Transfer(JsonValue& json, FloatRange& range) {
    // ends starts from the current range, so an end that the vector's Transfer leaves alone keeps
    // its value.
    Vec2 ends = range;
    Transfer(json, ends);
    range = ends;
}

void Transfer(JsonValue& json, IntRange& range) {
    IVec2 ends = range;
    Transfer(json, ends);
    range = ends;
}

} // namespace halvorn
