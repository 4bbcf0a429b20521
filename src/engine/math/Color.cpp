/*
 * Converts colours from and to hexadecimal text and hue, saturation and value.
 */
#include "engine/math/Color.h"

#include <charconv>

namespace halvorn {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9))
        return std::nullopt;
    const size_t digits = text.size() == 4 ? 1 : 2;
    // Opacity stays 1 unless the text has a fourth pair of digits.
    Vec4 channels(1);
    for (int i = 0; 1 + i * digits < text.size(); ++i) {
        const char* first = text.data() + 1 + i * digits;
        unsigned value = 0;
        // Parsing stops at the first character that is no hex digit, so "#12G" is refused here.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits)
            return std::nullopt;
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.f : 255.f);
    }
    return Color(channels);
}

Color Color::FromHsv(Vec3 hsv, float alpha) {
    const auto channel = [&](float offset) {
        // The channels share one curve, shifted along the hue: a hue of 1/12 at full saturation
        // and value gives red 1, green 0.5, blue 0.
        const float sector = Repeat(offset + hsv.x * 6, 6);
        return hsv.z * (1 - hsv.y * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys have no hue, and dividing by their chroma would fail.
    if (chroma <= 0 || value <= 0)
        return {0, 0, value};
    const float sector = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return {Repeat(sector / 6, 1), chroma / value, value};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

} // namespace halvorn
