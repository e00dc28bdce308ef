// The overview picture's axes: time labels that count as the length of the
// sound asks, each axis with its unit, and a zoom of the pitch axis.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "overview/overview_picture.h"
#include "overview/pitch_range.h"
#include "support/recording_canvas.h"

namespace {

using overview::PitchRange;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

overview::OverviewData SoundOf(double seconds) {
    overview::OverviewData data;
    data.sampleRate = 8000;
    data.blockAlign = 2;
    data.frameSize = 2048;
    data.dataLen = static_cast<std::int32_t>(seconds * data.sampleRate * data.blockAlign);
    return data;
}

std::vector<std::string> TextsOf(const overview::OverviewData& data,
                                 const overview::PictureOptions& options, int width = 800) {
    views::RecordingCanvas canvas(width, 400);
    overview::DrawOverview(&data, overview::LayoutFor(width, 400), options, canvas);
    std::vector<std::string> texts;
    for (const views::CanvasOp& op : canvas.Ops()) {
        if (op.kind == views::CanvasOpKind::TextOut) {
            texts.push_back(op.text);
        }
    }
    return texts;
}

// The labels drawn along the time axis, from the left, and the unit after them.
std::vector<std::string> TimeAxis(double seconds) {
    views::RecordingCanvas canvas(800, 400);
    const overview::PictureLayout layout = overview::LayoutFor(800, 400);
    const overview::OverviewData data = SoundOf(seconds);
    overview::DrawOverview(&data, layout, {}, canvas);
    std::vector<std::string> labels;
    for (const views::CanvasOp& op : canvas.Ops()) {
        if (op.kind == views::CanvasOpKind::TextOut && op.y1 > layout.axisTop) {
            labels.push_back(op.text);
        }
    }
    return labels;
}

TEST(OverviewTimeAxisTest, CountsAsTheLengthAsks) {
    struct Case {
        double seconds;
        // The unit first, then the ticks; a label that would run into the unit is left out.
        std::vector<std::string> labels;
    };
    for (const Case& c : {
             Case{8, {"秒", "0", "1", "2", "3", "4", "5", "6", "7"}},
             Case{2.5, {"秒", "0.0", "0.5", "1.0", "1.5", "2.0"}},
             Case{150,
                  {"分:秒", "0:00", "0:15", "0:30", "0:45", "1:00", "1:15", "1:30", "1:45", "2:00",
                   "2:15"}},
             Case{3600,
                  {"時:分:秒", "0:00:00", "0:10:00", "0:20:00", "0:30:00", "0:40:00", "0:50:00"}},
             Case{4 * 3600,
                  {"時:分:秒", "0:00:00", "0:30:00", "1:00:00", "1:30:00", "2:00:00", "2:30:00",
                   "3:00:00"}},
         }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_THAT(TimeAxis(c.seconds), ElementsAreArray(c.labels));
    }
}

TEST(OverviewPitchAxisTest, SaysItsUnitAndTheFrequencyOfEachCWhereThereIsRoom) {
    const overview::OverviewData data = SoundOf(8);
    overview::PictureOptions whole;
    const std::vector<std::string> texts = TextsOf(data, whole);
    EXPECT_THAT(texts, Contains("Hz"));
    EXPECT_THAT(texts, Contains("C4"));
    EXPECT_THAT(texts, Contains("262"));
    // Zoomed to an octave around A4, the C below it leaves the band.
    overview::PictureOptions zoomed;
    zoomed.pitchRange = PitchRange{300, 600};
    const std::vector<std::string> near = TextsOf(data, zoomed);
    EXPECT_THAT(near, Contains("A4"));
    EXPECT_THAT(near, Contains("523"));
    EXPECT_THAT(near, Not(Contains("C4")));
}

TEST(PitchRangeTest, ZoomKeepsTheFrequencyUnderTheMouseAndStaysWithinTheWholeAxis) {
    const PitchRange whole = overview::WholePitchRange(2000);
    EXPECT_EQ(whole, (PitchRange{55, 2000}));
    EXPECT_EQ(overview::WholePitchRange(100), (PitchRange{25, 100}));

    const PitchRange in = overview::ZoomedPitchRange(whole, whole, 440, 3);
    // The share of the octaves below 440 Hz stays.
    const auto share = [](const PitchRange& r) {
        return std::log2(440 / r.low) / std::log2(r.high / r.low);
    };
    EXPECT_NEAR(share(in), share(whole), 1e-12);
    EXPECT_NEAR(std::log2(in.high / in.low), std::log2(2000.0 / 55) * 0.512, 1e-9);

    // Never narrower than half an octave, never past the whole axis.
    const PitchRange deep = overview::ZoomedPitchRange(whole, whole, 440, 100);
    EXPECT_NEAR(std::log2(deep.high / deep.low), 0.5, 1e-12);
    EXPECT_EQ(overview::ZoomedPitchRange(in, whole, 440, -3), whole);
    EXPECT_EQ(overview::ZoomedPitchRange(in, whole, 440, -50), whole);
    // Zoomed in about a point, then at another, the range is moved back inside the axis.
    const PitchRange high = overview::ZoomedPitchRange(in, whole, in.high, -1);
    EXPECT_LE(high.high, 2000.0);
    EXPECT_GE(high.low, 55.0);

    // A range saved with a wider spectrum is cut to the axis now shown.
    EXPECT_EQ(overview::PitchRangeWithin({300, 3000}, whole), (PitchRange{300, 2000}));
    EXPECT_EQ(overview::PitchRangeWithin({3000, 4000}, whole), whole);
}

}  // namespace
