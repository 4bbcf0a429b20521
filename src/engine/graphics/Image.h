#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace halvorn {

/// A colour as four exact bytes. Alpha is straight, not multiplied into the others.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// The nearest bytes; components outside 0 to 1 are clamped.
    static Pixel From(const Color& color);
    Color ToColor() const;
    bool operator==(const Pixel&) const = default;
};

enum class PixelFormat {
    Rgba,
    Gray,  ///< One byte, read as an opaque grey: a height map.
    Alpha, ///< One byte, read as the opacity of white: glyphs.
};

/// A rectangle of pixels in main memory. Row 0 is the bottom one.
class Image {
public:
    Image() = default;
    explicit Image(IVec2 size, Pixel fill = {}, PixelFormat format = PixelFormat::Rgba);

    IVec2 Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    bool IsEmpty() const { return _bytes.empty(); }
    PixelFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == PixelFormat::Rgba ? 4 : 1; }

    /// The pixel at a place, or the nearest one on the edge.
    Pixel Get(int x, int y) const;
    /// Does nothing outside the image.
    void Set(int x, int y, Pixel pixel);
    /// Row after row, without padding.
    std::span<std::uint8_t> Bytes() { return _bytes; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }

    /// Replaces pixels with another image, whose bottom left corner lands on `corner`.
    void Paste(const Image& source, IVec2 corner);
    /// Lays another image over this one, by its alpha.
    void Blend(const Image& source, IVec2 corner);
    Image Cropped(IVec2 corner, IVec2 size) const;
    /// A filtered copy of another size.
    Image Resized(IVec2 size) const;
    void MirrorX();
    void MirrorY();
    /// Turns every hue by a share of the full circle, and scales the saturation: 0 gives greys.
    void ShiftHue(float turns, float saturation = 1);

    /// Writes a PNG file, or logs why not and answers false.
    bool SavePng(const std::string& path) const;

private:
    std::size_t Offset(int x, int y) const;

    IVec2 _size{0, 0};
    PixelFormat _format = PixelFormat::Rgba;
    std::vector<std::uint8_t> _bytes;
};

} // namespace halvorn
