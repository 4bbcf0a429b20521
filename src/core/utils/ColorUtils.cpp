/*
 * Converts colours between float and byte channels, writes them as hex, and rescales their
 * brightness. Whatever passes through ByteColor is clamped to 0..1 and rounded to steps of 1/255.
 */
#include "core/utils/ColorUtils.h"

#include <algorithm>

#include <fmt/core.h>

namespace halvorn {
namespace {

constexpr float FullByte = 255;

uint8_t ToByte(float channel) {
    // Clamping first keeps the result within a byte: 1.5 gives 255, and 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * FullByte));
}

} // namespace

ByteColor ByteColor::From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ByteColor::ToColor() const {
    return {r / FullByte, g / FullByte, b / FullByte, a / FullByte};
}

std::string ColorUtils::ToHex(Color color, bool withAlpha) {
    return ToHex(ByteColor::From(color), withAlpha);
}

std::string ColorUtils::ToHex(ByteColor color, bool withAlpha) {
    const std::string rgb = fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
    return withAlpha ? fmt::format("{}{:02X}", rgb, color.a) : rgb;
}

Color ColorUtils::HDR(Color color, float intensity) {
    const float strongest = std::max({color.r, color.g, color.b});
    // With (0.5, 0.25, 0, 1) and intensity 2 the factor is 4, giving (2, 1, 0, 4). The test keeps
    // black from dividing by zero.
    return strongest > 0 ? color * (intensity / strongest) : color;
}

ByteColor ColorUtils::HDR(ByteColor color, float intensity) {
    return ByteColor::From(HDR(color.ToColor(), intensity));
}

} // namespace halvorn
