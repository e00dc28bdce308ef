/*
 * Checks how a clicked column becomes a time label, first as plain text and then as drawn output.
 * FormatClickTime gets milliseconds and its string is compared; DrawClickTime gets a column, a
 * frame size and a sample rate, and the text it leaves on a RecordingCanvas is read back. The
 * locale test changes process-wide state, so it has to restore that state before it ends.
 */
#include "views/click_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "support/recording_canvas.h"

namespace views {
namespace {

using ::testing::IsEmpty;

struct FormatCase {
    double milliseconds;
    const char* text;
};

class FormatClickTimeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatClickTimeTest, RoundsOnceAndShowsThreeDecimals) {
    EXPECT_EQ(FormatClickTime(GetParam().milliseconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FormatClickTimeTest,
    ::testing::Values(FormatCase{0.0, "0.000"}, FormatCase{46.35714, "46.357"},
                      // From 100 on the fifth significant digit is the last one kept.
                      FormatCase{185.4285, "185.430"}, FormatCase{1234.5678, "1234.600"},
                      FormatCase{12345.678, "12346.000"}, FormatCase{123456.7, "123460.000"},
                      // Below 100 only the three decimals round: 2.00049 would become
                      // 2.0005 and then 2.001 if five digits were taken first.
                      FormatCase{2.00049, "2.000"}, FormatCase{0.0004, "0.000"},
                      FormatCase{99.9996, "100.000"},
                      // Exact binary halves go to the even neighbour.
                      FormatCase{0.0625, "0.062"}, FormatCase{100.125, "100.120"}));

TEST(FormatClickTime, IgnoresTheDecimalSeparatorOfTheLocale) {
    // The name is copied into a string because the storage behind the returned pointer may be
    // overwritten by the later setlocale calls.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string text = FormatClickTime(46.35714);
    // The locale goes back before the comparison, so that neither it nor the tests that follow run
    // with a decimal comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "46.357");
}

TEST(DrawClickTime, WritesTheTimeOfTheColumnInRedBesideIt) {
    RecordingCanvas canvas(561, 174);
    // A frame of 2048 samples at 22050 Hz lasts 92.88 ms, and 280 / 561 of that is 46.357 ms. The
    // text starts one column to the right, at 281.
    DrawClickTime(280, 2048, 22050, canvas);
    DrawClickTime(0, 2048, 22050, canvas);

    const auto texts = canvas.OpsOf(CanvasOpKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "46.357");
    EXPECT_EQ(std::vector<int>({texts[0].x1, texts[0].y1}), std::vector<int>({281, 0}));
    EXPECT_EQ(texts[0].textColour, common::colours::kRed);
    EXPECT_EQ(texts[1].text, "0.000");
    EXPECT_EQ(texts[1].x1, 1);
}

TEST(DrawClickTime, RateZeroWritesNothing) {
    RecordingCanvas canvas(561, 174);
    // A frame has no duration at rate 0, so even column 0, whose time would otherwise read 0.000,
    // gets no text.
    DrawClickTime(280, 2048, 0, canvas);
    DrawClickTime(0, 2048, 0, canvas);
    EXPECT_THAT(canvas.Ops(), IsEmpty());
}

}  // namespace
}  // namespace views
