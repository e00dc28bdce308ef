/*
 * Feeds synthetic tones to a CausalTracker piece by piece and compares the readings with those of
 * other block sizes, of a second run after Reset and of ReadWholeSound. Feed appends to the
 * caller's vector, so one vector collects the readings of a whole run. Comparisons are exact,
 * since neither the block size nor an earlier run may change a result.
 */
#include "pitch/causal_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pitch/test_tones.h"
#include "pitch/whole_sound.h"

namespace {

using pitch::PitchReading;

std::vector<PitchReading> FedInBlocksOf(const std::vector<float>& sound, std::size_t block,
                                        const pitch::PitchSettings& settings) {
    pitch::CausalTracker tracker(settings);
    std::vector<PitchReading> readings;
    for (std::size_t first = 0; first < sound.size(); first += block) {
        // The last block may be short: 13230 samples in blocks of 4096 are fed as three full
        // blocks and one of 942.
        const std::size_t size = std::min(block, sound.size() - first);
        tracker.Feed(std::span<const float>(sound).subspan(first, size), readings);
    }
    return readings;
}

// NaN is unequal to itself, so two readings without a frequency need the isnan branch to count as
// the same.
bool SameReading(const PitchReading& a, const PitchReading& b) {
    return a.centre == b.centre && a.confidence == b.confidence &&
           (a.hz == b.hz || (std::isnan(a.hz) && std::isnan(b.hz)));
}

// The leap of an octave halfway makes the tracker change its reading in mid-sound, where a
// dependence on block borders would show. Single samples serve as the reference, and blocks of 7
// do not line up with those of 256.
TEST(CausalTrackerTest, ReadsTheSameWhateverTheBlocks) {
    std::vector<float> sound = pitch_test::Sawtooth(196.0, 22050.0, 0.3);
    const std::vector<float> higher = pitch_test::Sawtooth(392.0, 22050.0, 0.3);
    sound.insert(sound.end(), higher.begin(), higher.end());
    const pitch::PitchSettings settings{22050.0};
    const std::vector<PitchReading> byOne = FedInBlocksOf(sound, 1, settings);
    ASSERT_FALSE(byOne.empty());
    for (const std::size_t block : {7U, 256U, 4096U}) {
        const std::vector<PitchReading> readings = FedInBlocksOf(sound, block, settings);
        ASSERT_EQ(readings.size(), byOne.size()) << block;
        EXPECT_TRUE(std::equal(readings.begin(), readings.end(), byOne.begin(), SameReading))
            << block;
    }
}

TEST(CausalTrackerTest, ReadsEachFrameOneHopAfterItsEnd) {
    const pitch::PitchSettings settings{16000.0};
    pitch::CausalTracker tracker(settings);
    const std::vector<float> sound = pitch_test::Sine(250.0, 16000.0, 0.5);
    std::vector<PitchReading> readings;
    // One sample at a time, so that arrived + 1 is exactly the number of samples heard when a
    // reading comes out. Its distance from the frame's centre must be the latency the tracker
    // states.
    for (std::size_t arrived = 0; arrived < sound.size(); ++arrived) {
        const std::size_t before = readings.size();
        tracker.Feed(std::span<const float>(sound).subspan(arrived, 1), readings);
        if (readings.size() > before) {
            EXPECT_EQ(static_cast<std::int64_t>(arrived + 1) - readings.back().centre,
                      tracker.Latency());
        }
    }
    EXPECT_EQ(readings.front().centre, 0);
    for (std::size_t i = 1; i < readings.size(); ++i) {
        EXPECT_EQ(readings[i].centre - readings[i - 1].centre, settings.hop);
    }
}

TEST(CausalTrackerTest, AgreesWithTheWholeSoundOnASteadyTone) {
    const pitch::PitchSettings settings{44100.0};
    const std::vector<float> sound = pitch_test::Sawtooth(110.0, 44100.0, 0.5);
    const std::vector<PitchReading> live = FedInBlocksOf(sound, 512, settings);
    // The grid step has to equal the hop in the settings, or the centres that SameReading compares
    // would drift apart.
    const std::vector<PitchReading> whole = pitch::ReadWholeSound(
        sound, settings, pitch::GridOver(static_cast<std::int64_t>(sound.size()), 256));
    // The live run can be shorter, because its last frames wait for samples that never arrive.
    ASSERT_LE(live.size(), whole.size());
    // The first 8 readings, centred within the first 1792 samples or about 41 ms, are left out of
    // the comparison.
    for (std::size_t i = 8; i < live.size(); ++i) {
        EXPECT_TRUE(SameReading(live[i], whole[i])) << i;
    }
}

TEST(CausalTrackerTest, StartsOverAfterAReset) {
    const pitch::PitchSettings settings{22050.0};
    const std::vector<float> sound = pitch_test::Sawtooth(300.0, 22050.0, 0.2);
    pitch::CausalTracker tracker(settings);
    std::vector<PitchReading> first;
    tracker.Feed(sound, first);
    // Reset must also restart the count of samples, since the second run has to give the same
    // centres as the first.
    tracker.Reset();
    std::vector<PitchReading> again;
    tracker.Feed(sound, again);
    ASSERT_EQ(first.size(), again.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin(), SameReading));
}

}  // namespace
