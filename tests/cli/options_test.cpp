/*
 * Checks the command-line parsers and the frame schedule by calling them directly, without running
 * the program. The parsers turn argument lists into option structs, filling in what was not given,
 * and throw UsageError for a value they refuse. The schedule tests take byte and sample-frame
 * counts and expect the number of analysis frames and the byte offset of the last one, or no
 * schedule at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/analyze_options.h"
#include "cli/command_line.h"
#include "cli/seconds_option.h"
#include "cli/synth_options.h"
#include "frames/frame_schedule.h"

namespace {

using ::testing::ElementsAre;

TEST(SecondsOption, CountsWholeSampleFramesWithoutARoundingErrorOfItsOwn) {
    struct Case {
        const char* text;
        std::int32_t rate;
        std::int64_t frames;
    };
    // A part of a sample frame is dropped, not rounded: 0.000022 s at 44100 Hz is 0.97 frames and
    // gives 0, 0.0000227 s is 1.001 and gives 1, and 2.9999999999 s at 8000 Hz stays at 23999. The
    // last case needs 64 bits, as 1000000000 times 192000 is far above the 32-bit range.
    for (const Case c :
         {Case{"0.1", 44100, 4410}, Case{"1.5", 22050, 33075}, Case{"0.000022", 44100, 0},
          Case{"0.0000227", 44100, 1}, Case{"3600", 48000, 172800000},
          Case{"2.9999999999", 8000, 23999}, Case{"1000000000", 192000, 192000000000000}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cli::ParseSeconds("at", c.text).FramesAt(c.rate), c.frames);
    }
    // Digits are required on both sides of a point, and signs, exponents, hex, commas and spaces
    // are refused. The last text is just above the 1000000000 accepted in the cases before, so the
    // fraction counts towards the upper limit too.
    for (const char* wrong : {"", ".5", "1.", "-1", "1e2", "0x10", "1,5", " 1", "1000000000.5"}) {
        EXPECT_THROW(static_cast<void>(cli::ParseSeconds("at", wrong)), cli::UsageError) << wrong;
    }
}

TEST(AnalyzeOptions, HopDefaultsToHalfTheFrameAndBothOptionFormsAreTaken) {
    const std::vector<std::string> args{"--frame=512", "--max-freq", "1000",
                                        "--json",      "a.wav",      "b.wav"};
    const cli::AnalyzeOptions options = cli::ParseAnalyzeOptions(args);
    EXPECT_EQ(options.frameSize, 512);
    // No hop is given, so it follows the frame size that was: 512 / 2 = 256.
    EXPECT_EQ(options.hopFrames, 256);
    EXPECT_EQ(options.maxFreq, 1000.0);
    EXPECT_TRUE(options.json);
    EXPECT_THAT(options.files, ElementsAre("a.wav", "b.wav"));
}

TEST(AnalyzeOptions, DoubleDashEndsTheOptions) {
    const std::vector<std::string> args{"--hop", "7", "--", "--json", "-x.wav"};
    const cli::AnalyzeOptions options = cli::ParseAnalyzeOptions(args);
    EXPECT_EQ(options.hopFrames, 7);
    EXPECT_FALSE(options.json);
    // Both names start with a dash and would be read as options without the separator before them.
    EXPECT_THAT(options.files, ElementsAre("--json", "-x.wav"));
}

TEST(SynthOptions, UnlistedHarmonicsAreSilentAndUnlistedPhasesZero) {
    const std::vector<std::string> args{"--freq",   "220", "--levels", "0,50",
                                        "--phases", "1.5", "out.wav"};
    const cli::SynthOptions options = cli::ParseSynthOptions(args);
    EXPECT_EQ(options.frequency, 220);
    // A listed 0 is kept for the first harmonic; the full level it has without a list does not
    // come back.
    EXPECT_EQ(options.levels[0], 0);
    EXPECT_EQ(options.levels[1], 50);
    EXPECT_EQ(options.levels[19], 0);
    EXPECT_EQ(options.phases[0], 1.5);
    EXPECT_EQ(options.phases[1], 0.0);
    // Neither the volume nor the length in tenths is among the arguments, so these two are the
    // defaults.
    EXPECT_EQ(options.volume, 10);
    EXPECT_EQ(options.tenths, 5);
    EXPECT_EQ(options.output, "out.wav");
}

TEST(SynthOptions, WithoutLevelsOnlyTheFirstHarmonicSounds) {
    const std::vector<std::string> args{"--freq", "440", "out.wav"};
    const cli::SynthOptions options = cli::ParseSynthOptions(args);
    EXPECT_EQ(options.levels[0], 100);
    for (std::size_t h = 1; h < options.levels.size(); ++h) {
        EXPECT_EQ(options.levels[h], 0) << "harmonic " << h + 1;
    }
}

TEST(SynthOptions, ErrorsNameTheOptionAndTheRange) {
    const std::vector<std::string> args{"--freq", "2001", "out.wav"};
    // Caught by hand because the wording is compared. FAIL records a failure and returns without
    // throwing, so the handler cannot mistake it for the expected error.
    try {
        cli::ParseSynthOptions(args);
        FAIL() << "2001 Hz was taken";
    } catch (const cli::UsageError& error) {
        EXPECT_STREQ(error.what(),
                     "invalid value '2001' for --freq: expected a whole number from 1 to 2000");
    }
}

struct ScheduleCase {
    std::int32_t dataLen;
    std::int32_t blockAlign;
    std::int32_t frameSize;
    std::int32_t hopFrames;
    std::int64_t count;  // 0: no schedule
    // In bytes, unlike the frame size and hop, which count sample frames; not looked at when the
    // count is 0.
    std::int32_t lastOffset;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.dataLen << " bytes, " << c.blockAlign << " per sample frame, frame " << c.frameSize
        << ", hop " << c.hopFrames;
}

class FrameScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(FrameScheduleTest, VisitsEveryHopUpToTheLastFullFrame) {
    const ScheduleCase& c = GetParam();
    const auto schedule = frames::ScheduleFrames(c.dataLen, c.blockAlign, c.frameSize, c.hopFrames);
    // Returns before the checks that follow, which would read an empty optional.
    if (c.count == 0) {
        EXPECT_FALSE(schedule.has_value());
        return;
    }
    ASSERT_TRUE(schedule.has_value());
    EXPECT_EQ(schedule->count, c.count);
    EXPECT_EQ(schedule->Offset(schedule->count - 1), c.lastOffset);
}

// The count is the whole hops that fit after the first frame, plus one. For 22050 bytes at 2 a
// sample frame there are 11025 sample frames; (11025 - 2048) / 1024 gives 8 whole hops, so 9
// frames, the last at 8 * 1024 * 2 = 16384. In the case with the hop past the end, the hop alone
// would be 4000000000 bytes, more than 32 bits with a sign can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameScheduleTest,
    ::testing::Values(ScheduleCase{4096, 2, 2048, 1024, 1, 0},       // exactly one frame
                      ScheduleCase{22050, 2, 2048, 1024, 9, 16384},  // last hop falls short
                      ScheduleCase{22050, 2, 2048, 1, 8978, 17954},  // ends on the last frame
                      ScheduleCase{4095, 2, 2048, 1024, 0, 0},       // one byte short
                      ScheduleCase{8192, 4, 256, 256, 8, 7168},      // stereo 16-bit
                      ScheduleCase{2'000'000'000, 2, 256, 2'000'000'000, 1, 0},  // hop past the end
                      ScheduleCase{4096, 0, 256, 128, 0, 0}));  // no sample frame size

}  // namespace
