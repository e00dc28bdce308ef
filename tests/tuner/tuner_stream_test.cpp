/*
 * Pushes made-up sound through TunerStream and checks the reading it appends for each full block,
 * then checks ReadingSmoother on its own. Readings are added to the caller's vector, so successive
 * pushes build one list. Samples that do not fill a block wait for the next push, so a stream must
 * be fed in order.
 */
#include "tuner/tuner_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tuner/reading_smoother.h"

namespace tuner {
namespace {

std::vector<float> Sine(double hz, double seconds, double rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
    }
    return samples;
}

TEST(TunerStreamTest, BlocksAreAHundredthOfASecondAtMost) {
    EXPECT_EQ(TunerStream::BlockFramesAt(44100), 441);
    EXPECT_EQ(TunerStream::BlockFramesAt(48000), 480);
    // 220.5 is cut down to 220, so blocks at this rate last a little under 0.01 s.
    EXPECT_EQ(TunerStream::BlockFramesAt(22050), 220);
    EXPECT_EQ(TunerStream::BlockFramesAt(8000), 80);
}

TEST(TunerStreamTest, GivesOneReadingABlockWhateverPiecesTheSoundComesIn) {
    const std::vector<float> sound = Sine(330.0, 0.5, 22050);
    TunerStream whole(22050);
    std::vector<TunerReading> atOnce;
    whole.Push(sound, atOnce);

    TunerStream pieces(22050);
    std::vector<TunerReading> piecemeal;
    std::span<const float> rest(sound);
    // Pieces run 1, 3, 9 and so on to 729, then 193: some shorter than a block, some spanning
    // several. 997 is prime, so the remainder is never 0 and the loop moves on.
    for (std::size_t piece = 1; !rest.empty(); piece = piece * 3 % 997) {
        const std::span<const float> next = rest.first(std::min(piece, rest.size()));
        pieces.Push(next, piecemeal);
        rest = rest.subspan(next.size());
    }
    // 11025 samples make 50 blocks of 220; the 25 left over give no reading.
    ASSERT_EQ(atOnce.size(), sound.size() / 220);
    ASSERT_EQ(piecemeal.size(), atOnce.size());
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
        // A reading is stamped with the end of its block, counted in frames.
        EXPECT_DOUBLE_EQ(piecemeal[i].timeS, 220.0 * static_cast<double>(i + 1) / 22050);
        EXPECT_EQ(piecemeal[i].Voiced(), atOnce[i].Voiced());
        if (atOnce[i].Voiced()) {
            EXPECT_DOUBLE_EQ(piecemeal[i].hz, atOnce[i].hz);
        }
        EXPECT_DOUBLE_EQ(piecemeal[i].levelDb, atOnce[i].levelDb);
    }
    EXPECT_NEAR(atOnce.back().hz, 330.0, 0.05);
    // A sine of amplitude 0.5: 20 log10(0.5 / sqrt 2), give or take the part
    // of a period that a block holds beyond whole ones.
    EXPECT_NEAR(atOnce.back().levelDb, -9.03, 0.3);
}

TEST(TunerStreamTest, SilenceIsUnvoicedAndFullScaleClips) {
    TunerStream stream(48000);
    std::vector<TunerReading> readings;
    stream.Push(std::vector<float>(4800, 0.0F), readings);
    std::vector<float> loud(4800, 0.0F);
    // Sample 8800 overall, in block 18 of 480 samples (8640 to 9119).
    loud[4000] = -1.0F;
    stream.Push(loud, readings);
    ASSERT_EQ(readings.size(), 20U);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_FALSE(readings[i].Voiced()) << i;
        EXPECT_EQ(readings[i].clipped, i == 18) << i;
    }
    EXPECT_EQ(readings.front().levelDb, kSilenceDb);
}

TEST(ReadingSmootherTest, AveragesAHeldNoteAndFollowsANewOneAtOnce) {
    ReadingSmoother smoother;
    const double up = std::exp2(2.0 / 1200);
    const double down = std::exp2(-2.0 / 1200);
    double steady = 0.0;
    for (int i = 0; i < 10; ++i) {
        steady = smoother.Steady(0.01 * i, 100.0 * (i % 2 == 0 ? up : down));
    }
    // The mean has to be taken in cents: a mean in hertz would miss by about 0.001 cent.
    EXPECT_NEAR(1200 * std::log2(steady / 100.0), 0.0, 1e-9);
    // Ten cents away is a new pitch: nothing of the old one is mixed in.
    EXPECT_NEAR(smoother.Steady(0.10, 100.0 * std::exp2(10.0 / 1200)),
                100.0 * std::exp2(10.0 / 1200), 1e-9);
    // What is older than the window is left out.
    smoother.Break();
    smoother.Steady(0.0, 200.0);
    // Only 2 cents lie between these two, so it is age, not a jump in pitch, that drops the first.
    EXPECT_NEAR(smoother.Steady(0.2, 200.0 * up), 200.0 * up, 1e-9);
}

}  // namespace
}  // namespace tuner
