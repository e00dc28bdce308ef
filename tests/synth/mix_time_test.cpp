/*
 * Checks the mix length settings, positions 1 to 30 in tenths of a second: their captions, their
 * value in seconds, the buffer size they need and the length of the fade at the end.
 */
#include "synth/mix_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MixTimeTest, CaptionsAreShortestDecimalsOfTheSeconds) {
    const std::vector<std::string> expected = {
        "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1",
        "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2",
        "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3"};
    for (int position = 1; position <= 30; ++position) {
        EXPECT_EQ(synth::MixTimeCaption(position), expected[position - 1])
            << "position " << position;
    }
}

TEST(MixTimeTest, SecondsAreTheNearestDoubleToTheTenths) {
    for (int position = 1; position <= 30; ++position) {
        // The comparison is exact on purpose: 3 / 10.0 is the double nearest to 0.3, while 3 * 0.1
        // is one step above it.
        EXPECT_EQ(synth::MixSeconds(position), position / 10.0) << "position " << position;
    }
}

TEST(MixTimeTest, BufferHoldsTheLengthAtTheToneByteRate) {
    // The byte rate is 44100 a second, so position 1 needs 4410 bytes and position 30, three
    // seconds, needs 132300.
    EXPECT_EQ(synth::MixBufferBytes(1), 4410);
    EXPECT_EQ(synth::MixBufferBytes(5), 22050);
    EXPECT_EQ(synth::MixBufferBytes(30), 132300);
}

struct FadeRow {
    std::int32_t rate;
    std::vector<std::int32_t> firstFive;  // positions 1 ... 5
    std::int32_t longTones;               // positions 6 ... 30
};

TEST(MixTimeTest, FadeLengthFollowsRateAndPosition) {
    // The fade grows by a hundredth of the rate per position and stops growing at position 5: at
    // 8000 it goes 80, 160 and so on to 400.
    const std::vector<FadeRow> table = {
        {8000, {80, 160, 240, 320, 400}, 400},
        // 661 at position 3 and 1102 from 1102.5 depend on the exact rounding and precision.
        {22050, {221, 441, 661, 882, 1102}, 1102},
        {44100, {441, 882, 1323, 1764, 2205}, 2205},
    };
    for (const FadeRow& row : table) {
        for (int position = 1; position <= 30; ++position) {
            const std::int32_t expected =
                position <= 5 ? row.firstFive[position - 1] : row.longTones;
            EXPECT_EQ(synth::FadeLength(row.rate, position), expected)
                << "rate " << row.rate << ", position " << position;
        }
    }
}

TEST(MixTimeTest, FadeLengthAtExtremeRatesCanLeaveTheToneRange) {
    // The synthesis brings these into range; here they are only what the rule gives.
    EXPECT_EQ(synth::FadeLength(10, 1), 0);
    // A hundredth of this rate is 10000 samples, more than the 2205 that fit in the 4410 bytes of
    // position 1.
    EXPECT_EQ(synth::FadeLength(1000000, 1), 10000);
}

}  // namespace
