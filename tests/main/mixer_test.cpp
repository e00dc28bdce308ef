/*
 * Checks how the twenty harmonic sliders, their levels and their captions follow the base
 * frequency and the sample rate. A slider position is the reverse of a level, 100 meaning silent,
 * and a change handler turns one into the other. Harmonics above half the sample rate are refused:
 * the handler pushes such a slider back to 100, which runs the handler again. Several tests
 * therefore set the frequency first and move sliders afterwards, since the limit is judged when a
 * slider moves.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/harmonic_count.h"
#include "support/workspace_test.h"

using workspace::TrackBar;

namespace {

using testsupport::WorkspaceTest;

struct LimitCase {
    std::uint32_t sampleRate;
    std::int32_t baseFrequency;
    std::int32_t limit;
};

class HarmonicLimitTest : public WorkspaceTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HarmonicLimitTest, FollowsTheRateOfTheCurrentSoundAndTheBaseFrequency) {
    // Set directly, which tries other rates without opening a sound for each.
    form.waveFormat.nSamplesPerSec = GetParam().sampleRate;
    form.freq.SetPosition(GetParam().baseFrequency);
    EXPECT_EQ(form.ComputeHarmLimit(), GetParam().limit);
}

// The limit is half the rate divided by the base, rounded down and held to 20: 11025 / 1000 gives
// 11, 11025 / 100 gives 110 and so 20. At 8000 Hz the second multiple of 2000 lies exactly on the
// half rate and still counts.
INSTANTIATE_TEST_SUITE_P(Rates, HarmonicLimitTest,
                         ::testing::Values(LimitCase{22050, 100, 20}, LimitCase{22050, 1000, 11},
                                           LimitCase{22050, 2000, 5}, LimitCase{22050, 1, 20},
                                           LimitCase{8000, 2000, 2}, LimitCase{44100, 2000, 11}));

class MixerTest : public WorkspaceTest {
  protected:
    // Harmonics count from 1, so k is also the multiple of the base frequency.
    TrackBar& Slider(int k) { return *form.harmSliders[k]; }

    std::vector<std::string> Captions() const {
        std::vector<std::string> result;
        for (int k = 1; k <= common::kHarmonicCount; ++k) {
            result.push_back(form.harmLabels[k]->Caption());
        }
        return result;
    }
};

TEST_F(MixerTest, SlidersAboveTheLimitSpringBackAndTheNestedRunChangesNothing) {
    form.freq.SetPosition(2000);
    int handlerRuns = 0;
    TrackBar& seventh = Slider(7);
    // Counts the runs and passes each on to the form. The move to 30 is the first, the push back
    // to 100 the nested second.
    seventh.SetOnChange([&](TrackBar& sender) {
        ++handlerRuns;
        form.TrackBar1Change(sender);
    });
    seventh.SetPosition(30);
    EXPECT_EQ(handlerRuns, 2);
    EXPECT_EQ(seventh.Position(), 100);
    EXPECT_EQ(seventh.SelStart(), 100);
    EXPECT_EQ(form.harmAmp[7], 0);

    // The limit at 2000 Hz is 5, so 6 is the first slider refused.
    for (int k = 6; k <= 20; ++k) {
        Slider(k).SetPosition(10);
        EXPECT_EQ(Slider(k).Position(), 100) << "slider " << k;
        EXPECT_EQ(Slider(k).SelStart(), 100) << "slider " << k;
        EXPECT_EQ(form.harmAmp[k], 0) << "slider " << k;
    }
}

TEST_F(MixerTest, SlidersWithinTheLimitTakeTheirLevelAndSelection) {
    form.freq.SetPosition(2000);
    for (int k = 1; k <= 5; ++k) {
        Slider(k).SetPosition(10 * k);
        // Slider 3 at position 30 gives level 70.
        EXPECT_EQ(form.harmAmp[k], 100 - 10 * k);
        EXPECT_EQ(Slider(k).SelStart(), 10 * k);
    }
}

TEST_F(MixerTest, ASliderThatIsNoneOfTheTwentyIsIgnored) {
    TrackBar stranger{0, 100, 40};
    form.TrackBar1Change(stranger);
    // A slider of the form within the limit would have its selection start at its own position,
    // here 40.
    EXPECT_EQ(stranger.SelStart(), 100);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(form.harmAmp[k], 0);
    }
}

TEST_F(MixerTest, ShowLevelsDropsLevelsAboveTheLimitOnlyWhereASliderMoves) {
    form.freq.SetPosition(100);
    Slider(8).SetPosition(60);  // level 40, allowed at 100 Hz
    form.freq.SetPosition(2000);
    form.harmAmp[1] = 75;
    form.harmAmp[9] = 50;  // above the limit of 5, its slider has to move

    // Level 75 puts slider 1 at 25. Slider 9 moves to 50, and its handler refuses it and clears
    // the level. Slider 8 already stands at 100 - 40 = 60, so no change fires and its level
    // outlives the lower limit.
    form.ShowLevels();

    EXPECT_EQ(Slider(1).Position(), 25);
    EXPECT_EQ(Slider(1).SelStart(), 25);
    EXPECT_EQ(form.harmAmp[1], 75);
    EXPECT_EQ(Slider(9).Position(), 100);
    EXPECT_EQ(Slider(9).SelStart(), 100);
    EXPECT_EQ(form.harmAmp[9], 0);
    EXPECT_EQ(Slider(8).Position(), 60);
    EXPECT_EQ(Slider(8).SelStart(), 60);
    EXPECT_EQ(form.harmAmp[8], 40);
}

TEST_F(MixerTest, ResetClearsLevelsAndPhasesButNotCaptions) {
    form.freq.SetPosition(440);
    for (int k = 1; k <= 20; ++k) {
        // At 440 Hz all twenty are within the limit, so every slider really holds a level k before
        // the reset.
        Slider(k).SetPosition(100 - k);
        form.harmPhase[k] = 0.5 * k;
    }
    const auto before = Captions();

    form.resetClick();

    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(Slider(k).Position(), 100);
        EXPECT_EQ(Slider(k).SelStart(), 100);
        EXPECT_EQ(form.harmAmp[k], 0);
        EXPECT_EQ(form.harmPhase[k], 0.0);
    }
    EXPECT_EQ(Captions(), before);
}

TEST_F(MixerTest, CaptionsArePlainMultiplesOfTheBaseFrequency) {
    form.freq.SetPosition(440);
    std::vector<std::string> expected;
    for (int k = 1; k <= 20; ++k) {
        expected.push_back(std::to_string(440 * k));
    }
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(Captions().back(), "8800");
}

TEST_F(MixerTest, CaptionsStayWhileASoundPlaysOrRecords) {
    const auto before = Captions();
    for (const auto press : testsupport::kPlayOrRecordButtons) {
        press(form);
        ASSERT_TRUE(form.playing || form.recording);
        form.freq.SetPosition(form.freq.Position() + 50);
        // Later passes compare with the same list, so stopping must not bring the captions up to
        // date either.
        EXPECT_EQ(Captions(), before);
        press(form);
        workspace.Advance(500);
    }
}

TEST_F(MixerTest, LbampShowsTheClampedVolume) {
    for (const auto& [requested, shown] :
         std::vector<std::pair<int, std::string>>{{0, "0"}, {250, "250"}, {400, "300"}}) {
        // A request of 400 has to read 300, the top of the range, and not the number asked for.
        form.volume.SetPosition(requested);
        EXPECT_EQ(form.Lbamp.Caption(), shown);
    }
}

}  // namespace
