#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"
#include "engine/graphics/GpuCopy.h"
#include "engine/graphics/Image.h"

namespace halvorn {

/// Mipmapped is bilinear with smaller copies for distance, and costs more to change.
NAMED_ENUM(TextureFilter, Point, Bilinear, Mipmapped);
NAMED_ENUM(TextureWrap, Clamp, Repeat);

/// An image that can be drawn. It is either given its pixels, or is an asset that paints them when they are first
/// needed: a Sprite, a NoiseTexture, the picture of a model.
class Texture : public Asset {
public:
    Texture() = default;
    explicit Texture(Image pixels, TextureFilter filter = TextureFilter::Bilinear,
                     TextureWrap wrap = TextureWrap::Clamp);

    void Describe(Fields& fields) override;

    IVec2 Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    TextureFilter Filter() const { return _filter; }
    TextureWrap Wrap() const { return _wrap; }

    const Image& Pixels() const;
    /// The pixels, to change in place; the next draw shows the change.
    Image& EditPixels();
    void SetPixels(Image pixels);
    /// A new image of any size. An asset paints it afresh and sharp; given pixels are resampled.
    virtual Image Paint(IVec2 size) const;

    const GpuCopy& Gpu() const { return _gpu; }

protected:
    IVec2 _size{0, 0};
    TextureFilter _filter = TextureFilter::Mipmapped;
    TextureWrap _wrap = TextureWrap::Clamp;

private:
    mutable Image _pixels;
    GpuCopy _gpu;
};

} // namespace halvorn
