/*
 * Checks how numbers, tagged text, line breaks, lettering and translations come out, against fixed
 * expectations. The layout tests share one TextLayout: a text is set, then broken into lines, then
 * read back, and a break works on whatever text was set last. The lettering test draws into an
 * image and measures the inked pixels. The localization test builds an engine from JSON strings,
 * switches its language and asks it for texts.
 */
#include "engine/graphics/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/Lettering.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextLayout.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(NumberFormat, WritesNumbersAsTheMenusNeedThem) {
    const NumberStyle german{'.', ','};
    // A half rounds up, so 0.125 is 12.5% and gives 13%, and a value that rounds to zero loses its
    // minus sign. In a pattern, 0 forces a digit and # drops a zero: 9.96 rounds to 10.0, of which
    // "#.#" leaves "10".
    const std::pair<std::string, std::string> cases[] = {
        {FormatGrouped(-1234567), "-1,234,567"}, {FormatGrouped(999), "999"},
        {FormatGrouped(1000, german), "1.000"},  {FormatPercent(0.125f), "13%"},
        {FormatPercent(-0.001f), "0%"},          {FormatPercent(12.5f), "1,250%"},
        {FormatShortest(0.1f, german), "0,1"},   {FormatShortest(3), "3"},
        {FormatShortest(INFINITY), "∞"},         {FormatNumber(2, "0.0"), "2.0"},
        {FormatNumber(0.15f, "0.0"), "0.2"},     {FormatNumber(-0.04f, "0.0"), "0.0"},
        {FormatNumber(0.5f, "#.#"), ".5"},       {FormatNumber(9.96f, "#.#"), "10"},
        {FormatNumber(-0.05f, "0.##"), "-0.05"}, {FormatNumber(0, "#.#"), ""},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
    // A percentage has no space, even where a language sets its thousands apart by one.
    EXPECT_EQ(FormatPercent(12.5f, german), "1.250%");
    EXPECT_EQ(FormatPercent(-12.5f, {' ', ','}), "-1250%");
}

TEST(RichText, NestsTagsAndShowsWhatIsNoTag) {
    std::vector<StyledCharacter> text;
    // The symbol is three bytes in UTF-8 but one character, hence four in all. Each closing tag
    // brings back the style around it, so c is red and bold again.
    ParseRichText("<color=#FF0000>a<b><color=#00FF00><size=30>∞</size></color>c</b></color>d", {}, text);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].Code, U'∞');
    EXPECT_EQ(text[1].Style, (TextStyle{30, true, false, 0x00FF00FF}));
    EXPECT_EQ(text[2].Style, (TextStyle{.Bold = true, .Rgba = 0xFF0000FF}));
    EXPECT_EQ(text[3].Style, TextStyle{});

    // The vector is passed again uncleared, so the parser must replace its contents. Equal sizes
    // mean one character per byte: the broken E2 must not swallow the letter after it.
    for (const std::string_view literal : {"1 < 2 > 0", "</b>", "<size=x>", "<color=#12>", "\xE2\x41"}) {
        ParseRichText(literal, {}, text);
        EXPECT_EQ(text.size(), literal.size()) << literal;
    }
}

class TextLayoutTest : public testing::Test {
protected:
    // Leaves the measured text in Layout; ShrinksRatherThanSplitAWord then breaks it without
    // setting it again.
    float WidthOf(std::string_view text) {
        Layout.SetText(text, Fonts.Default(), {});
        return Layout.Width();
    }

    std::string Lines() const {
        std::string lines;
        for (const TextLayout::Line& line : Layout.Lines()) {
            for (std::size_t i = line.Begin; i < line.End; ++i)
                lines += static_cast<char>(Layout.Characters()[i].Code);
            lines += '|';
        }
        return lines;
    }

    FontLibrary Fonts{ResourceFolder() + "/fonts"};
    TextLayout Layout;
};

TEST_F(TextLayoutTest, WrapsAtBlanksAndHyphensAndKeepsLeadingBlanks) {
    // Room for six zeros. Blanks at a wrap belong to neither line, while those that open a
    // paragraph stay. A hyphen after digits ends its line, one after a blank stays with the digits
    // that follow, and eight zeros are cut into six and two.
    const float width = WidthOf("000000");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"000 00  000", "000 00|000|"}, {"  00\r\n\r\n 0", "  00|| 0|"}, {"000-0000", "000-|0000|"},
        {"0000 -000", "0000|-000|"},    {"00000000", "000000|00|"},
    };
    for (const auto& [text, lines] : cases) {
        Layout.SetText(text, Fonts.Default(), {});
        Layout.Break(width);
        EXPECT_EQ(Lines(), lines);
    }
}

TEST_F(TextLayoutTest, ShrinksRatherThanSplitAWord) {
    // At 80% of its natural width the word stays whole only by shrinking to about 0.8; the
    // tolerance admits 0.77 to 0.81.
    const float width = WidthOf("Geschwindigkeit") * 0.8f;
    Layout.BreakToFit(width, 1000, true, 0.5f);
    EXPECT_EQ(Lines(), "Geschwindigkeit|");
    EXPECT_NEAR(Layout.Scale(), 0.79f, 0.02f);
}

/// The smallest rectangle that holds every pixel with some ink, in pixels from the bottom left; empty for none.
Rect InkOf(const Image& picture) {
    // Starts inside out, so the first inked pixel sets both corners. Without ink Max stays zero,
    // which the check for the missing arrow relies on.
    Rect ink{Vec2(picture.Size()), Vec2(0)};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Get(x, y).a > 0)
                ink = {glm::min(ink.Min, Vec2(x, y)), glm::max(ink.Max, Vec2(x + 1, y + 1))};
    return ink;
}

TEST_F(TextLayoutTest, WritesAWordAsLargeAsItsBoxAllows) {
    const FontFace& face = Fonts.Default().Face(true);
    const Rect box{{20, 10}, {100, 40}};
    const auto written = [&](std::string_view word, std::span<const LetteringSymbol> symbols = {}) {
        // The margins of 20 pixels beside the box and 10 above and below let ink that spills over
        // be measured.
        Image picture({120, 50});
        WriteOnto(picture, box, word, face, {0, 0, 0}, symbols);
        return InkOf(picture);
    };
    for (const std::string_view word : {"Strg", "Einfg", "W", "Bild"}) {
        const Rect ink = written(word);
        EXPECT_TRUE(ink.Min.x >= box.Min.x - 1 && ink.Min.y >= box.Min.y - 1 && ink.Max.x <= box.Max.x + 1 &&
                    ink.Max.y <= box.Max.y + 1)
            << word;
        EXPECT_NEAR(ink.Center().x, box.Center().x, 2) << word;
        EXPECT_NEAR(ink.Center().y, box.Center().y, 2) << word;
        // One direction is enough, since either the width or the height stops a word from growing.
        EXPECT_TRUE(ink.Size().x > box.Size().x - 4 || ink.Size().y > box.Size().y - 4) << word << " fills its box";
    }
    // A character that the font lacks is drawn from its symbol, or left out.
    const Texture arrow(Image({8, 8}, {0, 0, 0, 255}));
    const LetteringSymbol symbols[] = {{U'↓', &arrow}};
    EXPECT_EQ(written("↓").Max, Vec2(0)) << "no ink";
    EXPECT_GT(written("↓", symbols).Size().x, 0);
    EXPECT_GT(written("Bild ↓", symbols).Max.x, written("Bild", symbols).Center().x + 20)
        << "the arrow stands after the word";
}

TEST(Localization, FallsBackFillsInAndReportsMissingKeys) {
    TestEngine engine({{"text/en.json", R"({"asset": "Locale", "name": "English"})"},
                       {"text/de.json", R"({"asset": "Locale", "name": "Deutsch", "order": 1, "thousands": "."})"},
                       {"text/en/a.json", R"({"asset": "StringTable", "menu": {"hit": "{0} hits {1}", "ok": "OK"}})"},
                       {"text/de/a.json", R"({"asset": "StringTable", "menu.hit": "{1} von {0} getroffen"})"},
                       {"label.json", R"({"asset": "UILayout", "text": "menu.typo"})"}});
    const Object listener;
    int changes = 0;
    Localization::Instance()->OnLocaleChanged.Subscribe(&listener, [&] { ++changes; });
    // A "{1}" that comes in as an argument is not filled in again.
    EXPECT_EQ(LocalizedText{"menu.hit"}.Format("{1}", "B"), "{1} hits B");

    // The second call picks the language already in use and must not notify again.
    Localization::Instance()->SelectLocale(1);
    Localization::Instance()->SelectLocale(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::Format("menu.hit", "A", "B"), "B von A getroffen");
    EXPECT_EQ(Localization::Get("menu.ok"), "OK");
    EXPECT_EQ(FormatGrouped(1000), "1.000");
    // menu.ok is reported for German even though Get falls back to English for it.
    EXPECT_EQ(AssetCatalog::Instance()->Verify(),
              (std::vector<std::string>{"content/text/de.json: menu.ok: has no text in this language",
                                        "content/text/de.json: menu.typo: has no text in this language",
                                        "content/text/en.json: menu.typo: has no text in this language"}));
}

} // namespace
} // namespace halvorn
