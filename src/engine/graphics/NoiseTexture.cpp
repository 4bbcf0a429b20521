/*
 * Paints a tiling grey image by adding layers of noise to mid grey. Paint takes the centre of each
 * pixel into each layer's cells and asks Sample, which picks the function for the layer's kind.
 * Apart from Clouds, the kinds draw their randomness from CellNumbers, a hash of a cell that wraps
 * with the period, so opposite edges of the image meet. Nothing is kept between pixels: the same
 * layers give the same image.
 */
#include "engine/graphics/NoiseTexture.h"

#include "engine/assets/Fields.h"
#include "engine/math/Noise.h"

#include <bit>

namespace halvorn {
namespace {

using Layer = NoiseTexture::Layer;

/// Three numbers in 0..1 that belong to a cell, and repeat with the period.
Vec3 CellNumbers(IVec2 cell, IVec2 period, int seed) {
    // The mask does the work of a modulo, which holds only for powers of two. It also brings
    // negative cells round: with a period of 4, cell -1 becomes 3.
    const glm::uvec2 wrapped(cell & (period - 1));
    std::uint32_t bits = wrapped.x * 0x9E3779B1u + wrapped.y * 0x85EBCA77u + static_cast<unsigned>(seed) * 0xC2B2AE3Du;
    for (const std::uint32_t mixer : {0x7FEB352Du, 0x846CA68Bu, 0x2C1B3C6Du})
        bits = (bits ^ bits >> 15 ^ 0x5BD1u) * mixer;
    // Three separate groups of ten bits, so the numbers do not depend on each other's digits. Both
    // 0 and 1 can occur.
    return Vec3(bits >> 2 & 1023, bits >> 12 & 1023, bits >> 22) / 1023.f;
}

/// 1 inside a shape and 0 outside, with an edge about a texel wide.
float Coverage(float distanceInside, float texel) {
    // On the edge itself this is 0.5; it reaches 1 half a texel inside and 0 half a texel outside.
    return Clamp01(distanceInside / texel + 0.5f);
}

struct IrregularCell {
    float Grey = 0;
    float DistanceToEdge = 0;
};

IrregularCell IrregularCellAt(Vec2 point, const Layer& layer) {
    const IVec2 home(glm::floor(point));
    Vec2 nearest(FloatMax), second(FloatMax);
    float grey = 0;
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
        const IVec2 cell = home + IVec2(neighbour % 3 - 1, neighbour / 3 - 1);
        const Vec3 numbers = CellNumbers(cell, IVec2(layer.Period), layer.Seed);
        // Each cell's point stays within 0.1 to 0.9 of the cell, so neighbouring points never
        // coincide.
        const Vec2 offset = Vec2(cell) + 0.1f + Vec2(numbers) * 0.8f - point;
        if (LengthSquared(offset) < LengthSquared(nearest)) {
            second = std::exchange(nearest, offset);
            grey = numbers.z;
        } else if (LengthSquared(offset) < LengthSquared(second)) {
            second = offset;
        }
    }
    // The edge lies halfway between the two nearest points, at right angles to the line through
    // them. With offsets (-0.2, 0) and (0.6, 0) the midpoint is (0.2, 0), so the edge is 0.2 away.
    return {grey, Dot((nearest + second) * 0.5f, Normalized(second - nearest))};
}

float Cracks(Vec2 point, const Layer& layer, float texel) {
    // Cracks thin out and end where this noise runs low.
    const float presence = TilingNoise(point.x, point.y, layer.Period, layer.Seed + 1) + (layer.Density - 0.5f) * 0.9f;
    // Density 0.5 leaves the noise as it is, and noise of 0.5 then gives a crack half as wide and
    // half as dark. Density 1 adds 0.45, so noise of 0.13 already gives a full crack.
    const float share = InverseLerp(0.42f, 0.58f, presence);
    return -share * Coverage(layer.Width * share / 2 - IrregularCellAt(point, layer).DistanceToEdge, texel);
}

float Pebbles(Vec2 point, const Layer& layer, float texel) {
    const IVec2 cell(glm::floor(point));
    const Vec3 numbers = CellNumbers(cell, IVec2(layer.Period), layer.Seed);
    if (numbers.z >= layer.Density)
        return 0;
    // The number that chose the cell also sizes its pebble, from half of Width up to Width.
    // Density is above 0 here, since the number is not negative.
    const float radius = layer.Width * Lerp(0.5f, 1, numbers.z / layer.Density);
    // Only the point's own cell is looked at, so a pebble and its shadow must not cross its sides.
    // The shadow reaches 1.45 radii from the centre, hence the margin of 1.5; the largest Width,
    // 0.33, makes that 0.495 and just leaves room.
    const Vec2 centre = Vec2(cell) + glm::mix(Vec2(radius * 1.5f), Vec2(1 - radius * 1.5f), Vec2(numbers));
    const Vec2 shadowOffset = Vec2(0.2f, -0.45f) * radius;
    const float shadow = Coverage(radius - Distance(point, centre + shadowOffset), texel);
    return Lerp(-shadow, 0.8f, Coverage(radius - Distance(point, centre), texel));
}

float Grid(Vec2 point, const Layer& layer, float texel) {
    const IVec2 cellsPerUnit(1, layer.Kind == NoiseKind::Bricks ? 2 : 1);
    Vec2 place = point * Vec2(cellsPerUnit);
    if (layer.Kind == NoiseKind::Bricks)
        place.x += std::floor(place.y) * 0.5f;
    // Dividing by the cells per unit makes upright and level joints equally thick, although bricks
    // are half as high.
    const Vec2 toEdge = (0.5f - glm::abs(glm::fract(place) - 0.5f)) / Vec2(cellsPerUnit);
    // Bricks have twice as many rows as columns in a period, so the rows wrap at twice the period.
    const float grey = CellNumbers(IVec2(glm::floor(place)), cellsPerUnit * layer.Period, layer.Seed).z;
    return Lerp((grey - 0.5f) * 0.5f, -1, Coverage(layer.Width / 2 - std::min(toEdge.x, toEdge.y), texel));
}

/// In -1..1. The point and the size of a texel are measured in the layer's cells.
float Sample(const Layer& layer, Vec2 point, float texel) {
    switch (layer.Kind) {
    case NoiseKind::Clouds: return TilingNoise(point.x, point.y, layer.Period, layer.Seed) * 2 - 1;
    case NoiseKind::Plates: return IrregularCellAt(point, layer).Grey * 2 - 1;
    case NoiseKind::Cracks: return Cracks(point, layer, texel);
    case NoiseKind::Pebbles: return Pebbles(point, layer, texel);
    default: return Grid(point, layer, texel);
    }
}

} // namespace

void NoiseTexture::Layer::Describe(Fields& fields) {
    FIELD(Kind);
    FIELD(Period).Range(1, 256);
    FIELD(Weight).Range(-2, 2);
    FIELD(Width).Range(0, 0.33);
    FIELD(Density).Range(0, 1);
    FIELD(Seed).Min(0);
    if (!std::has_single_bit(static_cast<unsigned>(Period)))
        fields.Fail("period", "must be a power of two");
}

NoiseTexture::NoiseTexture() {
    _size = {256, 256};
    _wrap = TextureWrap::Repeat;
}

void NoiseTexture::Describe(Fields& fields) {
    Texture::Describe(fields);
    FIELD(_layers).Required();
}

Image NoiseTexture::Paint(IVec2 size) const {
    Image image(size, {}, PixelFormat::Gray);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            float grey = 0.5f;
            for (const Layer& layer : _layers) {
                // The size of a pixel in cells: a period of 4 over 256 pixels gives 1/64.
                const Vec2 texel = static_cast<float>(layer.Period) / Vec2(size);
                grey += 0.5f * layer.Weight * Sample(layer, (Vec2(x, y) + 0.5f) * texel, texel.x);
            }
            image.Set(x, y, Pixel::From({grey, grey, grey}));
        }
    }
    return image;
}

} // namespace halvorn
