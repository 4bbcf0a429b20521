/*
 * Checks the text and colour helpers against fixed results; the text cases sit in one table of
 * actual and expected strings, and a mismatch is reported without stopping the cases after it.
 */
#include "core/utils/ColorUtils.h"
#include "core/utils/StringUtils.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(StringUtils, FormatsAmountsTimesAndLabels) {
    using namespace StringUtils;
    // Integer times count milliseconds and keep the day: 90,061,000 gives 1d01h 01 01. Float times
    // count seconds and drop it. Replace searches its own insertions again, so three rounds turn
    // a_b into a---_b.
    const std::pair<std::string, std::string> cases[] = {
        {ToCurrencyString(-1234), "1,234"},
        {GetFormattedPrice(5'000'000'000), "5,000,000,000"},
        {GetTimeString(int64_t{90'061'000}), "1d01h 01 01"},
        {GetTimeString(int64_t{61'000}), "00h 01 01"},
        {GetTimeString(90'061.f), "01:01:01"},
        {BytesToString(0), "0B"},
        {BytesToString(1536), "1.5KB"},
        {BytesToString(-1024), "-1KB"},
        {BytesToString(INT64_MIN), "-8EB"},
        {ToEngineeringNotation(999), "999"},
        {ToEngineeringNotation(1500), "1.5k"},
        {ToEngineeringNotation(2.5e6f), "2.5M"},
        {ToEngineeringNotation(1'000'000'000), "1000000000"},
        {Replace("ui_button_generic_down", '_', "/", 2), "ui/button/generic_down"},
        {Replace("a_b", '_', "-_", 3), "a---_b"},
        {RemoveTags("<b>1</b> < 2"), "1 < 2"},
        {AddSpaceInFrontOfUpperCase("_maxFPS2D_Rate(Now)"), "Max FPS2D_Rate(Now)"},
        {GetFormattedTwoDimensionalArray<int>({{1, 2}, {3}}), "[0,1] 2  \n[0,0] 1  [1,0] 3  \n"},
        {Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e"},
        {Md5Sum(std::string(64, 'a')), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(ColorUtils, ClampsAndRoundsToBytes) {
    EXPECT_EQ(ColorUtils::ToHex(Color(2, -1, 0), false), "FF0000");
    // Half alpha is 127.5 of 255 and rounds up to 128, hex 80.
    EXPECT_EQ(ColorUtils::ToHex(Color(1, 0, 0, 0.5f), true), "FF000080");
    // Alpha is scaled along with the colour: 0.5 becomes 2.
    EXPECT_EQ(ColorUtils::HDR(Color(0.5f, 0.25f, 0, 0.5f), 2), Color(2, 1, 0, 2));
    EXPECT_EQ(ColorUtils::HDR(Colors::Black, 2), Colors::Black);
}

} // namespace
} // namespace halvorn
