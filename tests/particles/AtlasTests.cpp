/*
 * Packs plain red images into a particle atlas and checks the coordinates handed out, the pixels
 * written and what is logged when space runs out. Each test adds its images first and then
 * generates the atlas, which places them together, before it reads any coordinates.
 */
#include "particles/drawing/ParticleAtlas.h"

#include "engine/graphics/Texture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr Pixel Red{255, 0, 0, 255};
constexpr IVec2 NoSheet{1, 1};
constexpr int AnySize = 8192;

TEST(ParticleAtlas, PacksLargestFirstAndSharesEqualImages) {
    const Texture small(Image({128, 64}, Red));
    const Texture sheet(Image({256, 256}, Red));
    ParticleAtlas atlas("test", {});
    atlas.AddTexture(1, small, 0, false, NoSheet);
    atlas.AddTexture(2, small, 0, false, NoSheet);
    atlas.AddTexture(3, small, 1.f / 3, false, NoSheet);
    atlas.AddTexture(4, sheet, 0, false, {4, 2});
    const auto texture = atlas.GenerateAtlas(4, AnySize);

    EXPECT_EQ(atlas.GetUVData(4), Vec4(65.5f, 0, 28.f / 32, 1));
    EXPECT_EQ(atlas.GetUVData(1), Vec4(34.5f, 4.f / 32, 31.f / 32, 1));
    EXPECT_EQ(atlas.GetUVData(2), atlas.GetUVData(1));
    // An id that was never added answers with zeros.
    EXPECT_EQ(atlas.GetUVData(5), Vec4(0));
    ASSERT_EQ(texture->Size(), IVec2(512, 512));
    // The second and third components are the place in the atlas as fractions of its 512 pixels.
    // Red shifted by a third of the colour wheel is green.
    const Vec4 shifted = atlas.GetUVData(3) * 512.f;
    EXPECT_EQ(texture->Pixels().Get(ToInt(shifted.y), ToInt(shifted.z)), (Pixel{0, 255, 0, 255}));
}

TEST(ParticleAtlas, GrowsUpToTheDevicesLimitAndReportsWhatIsLeft) {
    LogCapture log;
    const Texture square(Image({128, 128}, Red));
    const Texture wide(Image({256, 64}, Red));
    ParticleAtlas atlas("test", {.Width = 128, .Height = 128});
    for (int id = 1; id <= 3; ++id)
        atlas.AddTexture(id, square, 0.1f * static_cast<float>(id), false, NoSheet);
    atlas.AddTexture(4, wide, 0, false, NoSheet);

    // The first 128x128 holds one square and the doubled height a second. The limit of 256 forbids
    // further growth, so the third square gets no place.
    EXPECT_EQ(atlas.GenerateAtlas(1, 256)->Size(), IVec2(128, 256));
    EXPECT_TRUE(log.Contains("with size 128x128! Doubling height!"));
    EXPECT_EQ(atlas.GetUVData(2).w, 1);
    EXPECT_EQ(atlas.GetUVData(3), Vec4(0));
    EXPECT_EQ(log.Errors.size(), 2u);
}

} // namespace
} // namespace halvorn
