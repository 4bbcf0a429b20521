/*
 * Fills in pixels on first need and marks the device's copy stale when they are replaced or handed
 * out for change.
 */
#include "engine/graphics/Texture.h"

#include "engine/assets/Fields.h"

namespace halvorn {

Texture::Texture(Image pixels, TextureFilter filter, TextureWrap wrap)
    : _size(pixels.Size()), _filter(filter), _wrap(wrap), _pixels(std::move(pixels)) {}

void Texture::Describe(Fields& fields) {
    FIELD(_size).Range(1, 4096);
    FIELD(_filter);
    FIELD(_wrap);
}

const Image& Texture::Pixels() const {
    if (_pixels.IsEmpty())
        _pixels = Paint(_size);
    return _pixels;
}

Image& Texture::EditPixels() {
    // Without this a caller could be handed an empty image, which Pixels would later paint over.
    Pixels();
    _gpu.IsStale = true;
    return _pixels;
}

void Texture::SetPixels(Image pixels) {
    _size = pixels.Size();
    _pixels = std::move(pixels);
    _gpu.IsStale = true;
}

Image Texture::Paint(IVec2 size) const {
    return _pixels.Resized(size);
}

} // namespace halvorn
