/*
 * Builds sprites, noise and plain images from short texts or by hand, and checks single pixels or
 * the message a faulty file produces. Content is given to the TestEngine constructor, which loads
 * it, so assets can be fetched straight afterwards and a fault surfaces as a ContentError from
 * that constructor. Image rows count from the bottom, whereas y in an SVG file runs downwards.
 */
#include "engine/graphics/NoiseTexture.h"
#include "engine/graphics/Sprite.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Green{0, 255, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};

TEST(Sprite, AFileOfSymbolsGivesFramedSpritesOfAnySize) {
    TestEngine engine(std::vector<ContentFile>{
        {"icons.svg", R"svg(<svg viewBox="0 0 8 8" width="64" height="64" color="#f00" data-border="4">
        <defs>
          <rect id="top" width="8" height="4"/>
          <g id="frame"><rect width="8" height="8" fill="#00f"/><use href="#symbol" fill="currentColor"/></g>
        </defs>
        <symbol id="plain"><use href="#top"/></symbol>
        <symbol id="low" color="#0f0"><use href="#top" y="4"/></symbol>
      </svg>)svg"}});

    // The frame is drawn around each symbol in turn, with the symbol in its place and in the
    // current colour. That colour is red from the root for "plain", while "low" sets its own
    // green.
    const Sprite& plain = GetAsset<Sprite>("icons/plain");
    EXPECT_EQ(plain.Size(), IVec2(64));
    EXPECT_EQ(plain.Border(), Vec4(4));
    // One unit of the view box is 8 pixels, so the bar "top" fills rows 32 to 63 and the blue
    // frame shows below it.
    EXPECT_EQ(plain.Pixels().Get(32, 60), Red);
    EXPECT_EQ(plain.Pixels().Get(32, 3), Blue);

    const Image stretched = GetAsset<Sprite>("icons/low").Paint({200, 10});
    // In "low" the bar is moved to the lower half, so of 10 rows, 0 to 4 are green and 5 to 9
    // blue, right out to the last column.
    EXPECT_EQ(stretched.Get(199, 4), Green);
    EXPECT_EQ(stretched.Get(199, 5), Blue);
    EXPECT_GE(plain.AtSize({100, 100}).Width(), 100);
    // Nearby sizes must share one image, which is why the addresses are compared.
    EXPECT_EQ(&plain.AtSize({100, 100}), &plain.AtSize({101, 101}));
}

TEST(GraphicsContent, EachFaultNamesItsFileAndCause) {
    const ContentFile shader{"shaders/plain.glsl", "uniform float _Alpha; // = 1\n"};
    const std::pair<ContentFile, const char*> cases[] = {
        {{"a.svg", "<svg viewBox='0 0 8 8'>\n<g></svg>"}, "line 2: </svg> closes <g>"},
        {{"a.svg", "<svg viewBox='0 0 8 8'><path d='M0 0/></svg>"}, "expected '"},
        {{"a.svg", "<svg viewBox='0 0 8 8'><text>A</text></svg>"}, "<text> cannot be drawn"},
        {{"a.svg", "<svg viewBox='0 0 8 8'><rect fill='url(#sky)'/></svg>"}, "#sky"},
        {{"a.svg", "<svg viewBox='0 0 8 8'><g id='a'><use href='#a'/></g></svg>"}, "without end"},
        {{"a.svg", "<svg/>"}, "viewBox"},
        {{"a.glsl", "#include \"absent.glsl\""}, "absent.glsl"},
        {{"a.json", R"({"asset": "Material", "shader": "shaders/plain", "values": {"_Alfa": 1}})"}, "_Alfa"},
    };
    for (const auto& [file, cause] : cases) {
        try {
            // The sound shader goes in with each faulty file, because the material in the last
            // case needs it to be told that it has no value "_Alfa".
            TestEngine engine(std::vector{shader, file});
            ADD_FAILURE() << "accepted: " << file.Text;
        } catch (const ContentError& error) {
            EXPECT_TRUE(error.Problems[0].starts_with("content/" + file.Path)) << error.what();
            EXPECT_NE(error.Problems[0].find(cause), std::string::npos) << error.what();
        }
    }
}

TEST(NoiseTexture, RepeatsWithoutASeam) {
    TestEngine engine(std::vector<ContentFile>{{"noise.json", R"({"asset": "NoiseTexture", "size": 128, "layers": [
        {"period": 4, "weight": 0.5}, {"kind": "Plates", "period": 4, "weight": 0.5}]})"}});
    const Image& image = GetAsset<Texture>("noise").Pixels();
    const auto difference = [&](int left, int right) {
        int sum = 0;
        for (int y = 0; y < image.Height(); ++y)
            sum += std::abs(image.Get(left, y).r - image.Get(right, y).r);
        return sum;
    };
    // Columns 127 and 0 become neighbours when the image repeats, so they must differ by less than
    // a quarter of what two columns half an image apart do.
    EXPECT_LT(difference(127, 0) * 4, difference(64, 0));
}

TEST(Image, ShiftsHuesAndMirrors) {
    Image image({3, 1});
    image.Set(0, 0, Red);
    // A whole turn changes nothing, so the remaining third takes red to green.
    image.ShiftHue(1 + 1 / 3.f);
    image.MirrorX();
    EXPECT_EQ(image.Get(2, 0), Green);
    image.ShiftHue(0, 0);
    EXPECT_EQ(image.Get(2, 0).r, image.Get(2, 0).g);
    // This pixel was never set, and neither the hue shifts nor the mirroring may make it visible.
    EXPECT_EQ(image.Get(0, 0).a, 0);
}

} // namespace
} // namespace halvorn
