#pragma once

#include "engine/graphics/Texture.h"

namespace halvorn {

/// Clouds are smooth. Plates are irregular cells, each of one grey. Cracks are dark lines between such cells, and
/// Pebbles a stone with its shadow in some of them. Tiles are a square grid of greys with dark joints, and Bricks the
/// same with staggered rows of half the height.
NAMED_ENUM(NoiseKind, Clouds, Plates, Cracks, Pebbles, Tiles, Bricks);

/// A grey texture that repeats without a seam: mid grey, plus a few layers of noise.
class NoiseTexture : public Texture {
public:
    struct Layer {
        NoiseKind Kind = NoiseKind::Clouds;
        /// Features across the texture: a power of two.
        int Period = 4;
        /// How far from mid grey the layer reaches; 1 is black or white.
        float Weight = 1;
        /// The width of a crack or a joint, or the radius of a pebble, as a share of a cell.
        float Width = 0.04f;
        /// The share of the cells that have a pebble, or of the area that has cracks.
        float Density = 1;
        /// Layers with the same seed and period share their cells.
        int Seed = 0;

        void Describe(Fields& fields);
    };

    NoiseTexture();

    void Describe(Fields& fields) override;
    Image Paint(IVec2 size) const override;

private:
    std::vector<Layer> _layers;
};

} // namespace halvorn
