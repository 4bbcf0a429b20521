#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <string>

namespace halvorn {

/// A colour with eight bits a channel.
struct ByteColor {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps each channel to 0..1; ties round to the even neighbour.
    static ByteColor From(Color color);
    Color ToColor() const;

    bool operator==(const ByteColor&) const = default;
};

namespace ColorUtils {

/// "RRGGBB" or "RRGGBBAA" in upper case, without a leading "#".
std::string ToHex(Color color, bool withAlpha = false);
std::string ToHex(ByteColor color, bool withAlpha = false);

/// Scales all four channels so that the strongest of red, green and blue becomes `intensity`. Black stays as it is.
Color HDR(Color color, float intensity);
ByteColor HDR(ByteColor color, float intensity);

/// What the enumeration's own `DescriptionOf(value)` says, where it has one and that is not empty; else the name.
template <NamedEnum E>
std::string_view GetDescription(E enumerationValue) {
    if constexpr (requires { DescriptionOf(enumerationValue); }) {
        if (const std::string_view description = DescriptionOf(enumerationValue); !description.empty())
            return description;
    }
    return EnumName(enumerationValue);
}

} // namespace ColorUtils
} // namespace halvorn
