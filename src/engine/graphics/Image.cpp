/*
 * Stores pixels as packed bytes in one of three formats. Get and Set hide the format: one clamps
 * its place to the edge and the other ignores places outside, and pasting, blending, cropping and
 * hue shifts rest on that pair. Mirroring and resizing work on the bytes directly.
 */
#include "engine/graphics/Image.h"

#include "engine/base/Log.h"

#include <SDL_image.h>
#include <stb_image_resize.h>

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::uint8_t Full = 255;

std::uint8_t ToByte(float share) {
    // Adding a half makes the conversion round to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(ToInt(Clamp01(share) * Full + 0.5f));
}

template <class Visitor>
void ForEachPlace(IVec2 size, Visitor visit) {
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            visit(x, y);
}

Color Over(const Color& top, const Color& bottom) {
    const float showing = bottom.a * (1 - top.a);
    const float alpha = top.a + showing;
    // Straight alpha needs the weighted sum divided by the total: 0.5 over 0.5 leaves 0.25 showing
    // and 0.75 in all, so the top counts two thirds. A total of zero must not reach the division.
    return alpha > 0 ? ((top * top.a + bottom * showing) * (1 / alpha)).WithAlpha(alpha) : Colors::Clear;
}

} // namespace

Pixel Pixel::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Pixel::ToColor() const {
    return Color(Vec4(r, g, b, a) / static_cast<float>(Full));
}

Image::Image(IVec2 size, Pixel fill, PixelFormat format) : _size(glm::max(size, IVec2(0))), _format(format) {
    // The offset of the row past the last is the size in bytes: 4 by 3 in Rgba gives 48. The bytes
    // start at zero, so the default pixel needs no fill.
    _bytes.resize(Offset(0, _size.y));
    if (fill != Pixel{})
        ForEachPlace(_size, [&](int x, int y) { Set(x, y, fill); });
}

size_t Image::Offset(int x, int y) const {
    return (static_cast<size_t>(y) * _size.x + x) * BytesPerPixel();
}

Pixel Image::Get(int x, int y) const {
    if (IsEmpty())
        return {};
    const std::uint8_t* bytes = &_bytes[Offset(ClampInt(x, 0, _size.x - 1), ClampInt(y, 0, _size.y - 1))];
    if (_format == PixelFormat::Rgba)
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    return _format == PixelFormat::Gray ? Pixel{*bytes, *bytes, *bytes, Full} : Pixel{Full, Full, Full, *bytes};
}

void Image::Set(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= _size.x || y >= _size.y)
        return;
    std::uint8_t* bytes = &_bytes[Offset(x, y)];
    if (_format == PixelFormat::Rgba)
        std::ranges::copy(std::array{pixel.r, pixel.g, pixel.b, pixel.a}, bytes);
    else
        *bytes = _format == PixelFormat::Gray ? pixel.r : pixel.a;
}

void Image::Paste(const Image& source, IVec2 corner) {
    ForEachPlace(source._size, [&](int x, int y) { Set(corner.x + x, corner.y + y, source.Get(x, y)); });
}

void Image::Blend(const Image& source, IVec2 corner) {
    ForEachPlace(source._size, [&](int x, int y) {
        const Pixel top = source.Get(x, y);
        const IVec2 place = corner + IVec2(x, y);
        if (top.a > 0)
            Set(place.x, place.y, Pixel::From(Over(top.ToColor(), Get(place.x, place.y).ToColor())));
    });
}

Image Image::Cropped(IVec2 corner, IVec2 size) const {
    Image part(size, {}, _format);
    // Get clamps, so a crop that reaches past the image repeats its edge pixels.
    ForEachPlace(size, [&](int x, int y) { part.Set(x, y, Get(corner.x + x, corner.y + y)); });
    return part;
}

Image Image::Resized(IVec2 size) const {
    if (size == _size)
        return *this;
    Image resized(size, {}, _format);
    if (!IsEmpty() && !resized.IsEmpty()) {
        // Naming the alpha channel makes the filter weight colours by alpha, so that clear pixels
        // do not bleed into their neighbours.
        const int alphaChannel = _format == PixelFormat::Rgba ? 3 : STBIR_ALPHA_CHANNEL_NONE;
        stbir_resize_uint8_generic(_bytes.data(), _size.x, _size.y, 0, resized._bytes.data(), size.x, size.y, 0,
                                   BytesPerPixel(), alphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
    }
    return resized;
}

void Image::MirrorX() {
    std::uint8_t* bytes = _bytes.data();
    // Stops at half the width, since going on would swap the pixels back. A width of 5 swaps
    // columns 0 and 4, then 1 and 3, and leaves 2.
    ForEachPlace({_size.x / 2, _size.y}, [&](int x, int y) {
        std::swap_ranges(bytes + Offset(x, y), bytes + Offset(x + 1, y), bytes + Offset(_size.x - 1 - x, y));
    });
}

void Image::MirrorY() {
    std::uint8_t* bytes = _bytes.data();
    for (int y = 0; y < _size.y / 2; ++y)
        std::swap_ranges(bytes + Offset(0, y), bytes + Offset(0, y + 1), bytes + Offset(0, _size.y - 1 - y));
}

void Image::ShiftHue(float turns, float saturation) {
    if (turns == 0 && saturation == 1)
        return;
    const Vec3 lumaWeights(0.299f, 0.587f, 0.114f);
    ForEachPlace(_size, [&](int x, int y) {
        const Color color = Get(x, y).ToColor();
        Vec3 hsv = color.ToHsv();
        hsv.x = Repeat(hsv.x + turns, 1);
        const Vec3 turned = Color::FromHsv(hsv).Rgb();
        // Starts from the turned colour's grey: 0 gives that grey, 1 the colour itself, and more
        // than 1 goes past it, for Pixel::From to clamp.
        const Vec3 result = LerpUnclamped(Vec3(Dot(turned, lumaWeights)), turned, saturation);
        Set(x, y, Pixel::From(Color(Vec4(result, color.a))));
    });
}

bool Image::SavePng(const std::string& path) const {
    // The Rgba copy turns one-byte formats into the four bytes a pixel that the surface is told
    // of, and flipping puts the top row first, as PNG has it. The surface only borrows these
    // bytes, so the copy must outlive it.
    Image topDown(_size);
    topDown.Paste(*this, {0, 0});
    topDown.MirrorY();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown._bytes.data(), _size.x, _size.y, 32, _size.x * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        Log::Error("Could not write {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace halvorn
