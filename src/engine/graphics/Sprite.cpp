#include "engine/graphics/Sprite.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/SvgDocument.h"

namespace halvorn {
namespace {

/// A sprite is painted at a few sizes for each doubling, so that one that grows on the screen is not painted anew in
/// every frame.
constexpr float SizesPerDoubling = 4;
constexpr float SmallestSide = 8;
constexpr float LargestSide = 2048;

int SteppedSide(float wanted, int natural) {
    const auto unit = static_cast<float>(std::max(natural, 1));
    const float doublings = std::log2(Clamp(wanted, SmallestSide, LargestSide) / unit);
    // Without the slack, rounding would push the natural size itself into the next step.
    constexpr float Slack = 0.01f;
    return std::max(RoundToInt(unit * std::exp2(std::ceil(doublings * SizesPerDoubling - Slack) / SizesPerDoubling)),
                    1);
}

} // namespace

void Sprite::Describe(Fields& fields) {
    Texture::Describe(fields);
    fields("drawing", _original).Required();
}

void Sprite::ReadSource(std::string text) {
    _drawing = SvgDocument::Parse(text).front();
    _size = _drawing->NaturalSize;
    _border = _drawing->Border;
}

void Sprite::Finish(AssetProblems&) {
    if (!_original)
        return;
    if (_size == IVec2(0))
        _size = _original->_size;
    const Vec2 scale = Vec2(_size) / Vec2(_original->_size);
    _border = _original->_border * Vec4(scale, scale);
}

const Texture& Sprite::AtSize(Vec2 pixels) const {
    const IVec2 size(SteppedSide(std::abs(pixels.x), _size.x), SteppedSide(std::abs(pixels.y), _size.y));
    for (const auto& texture : _sizes)
        if (texture->Size() == size)
            return *texture;
    return *_sizes.emplace_back(std::make_unique<Texture>(Paint(size), TextureFilter::Bilinear, _wrap));
}

Image Sprite::Paint(IVec2 size) const {
    return _original ? _original->Paint(size) : _drawing ? _drawing->Rasterize(size) : Image(size);
}

} // namespace halvorn
