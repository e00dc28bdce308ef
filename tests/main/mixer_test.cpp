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
    form.waveFormat.nSamplesPerSec = GetParam().sampleRate;
    form.freq.setPosition(GetParam().baseFrequency);
    EXPECT_EQ(form.ComputeHarmLimit(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Rates, HarmonicLimitTest,
                         ::testing::Values(LimitCase{22050, 100, 20}, LimitCase{22050, 1000, 11},
                                           LimitCase{22050, 2000, 5}, LimitCase{22050, 1, 20},
                                           LimitCase{8000, 2000, 2}, LimitCase{44100, 2000, 11}));

class MixerTest : public WorkspaceTest {
  protected:
    TrackBar& slider(int k) { return *form.harmSliders[k]; }

    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (int k = 1; k <= common::kHarmonicCount; ++k) {
            result.push_back(form.harmLabels[k]->caption());
        }
        return result;
    }
};

TEST_F(MixerTest, SlidersAboveTheLimitSpringBackAndTheNestedRunChangesNothing) {
    form.freq.setPosition(2000);
    int handlerRuns = 0;
    TrackBar& seventh = slider(7);
    seventh.setOnChange([&](TrackBar& sender) {
        ++handlerRuns;
        form.TrackBar1Change(sender);
    });
    seventh.setPosition(30);
    EXPECT_EQ(handlerRuns, 2);
    EXPECT_EQ(seventh.position(), 100);
    EXPECT_EQ(seventh.selStart(), 100);
    EXPECT_EQ(form.harmAmp[7], 0);

    for (int k = 6; k <= 20; ++k) {
        slider(k).setPosition(10);
        EXPECT_EQ(slider(k).position(), 100) << "slider " << k;
        EXPECT_EQ(slider(k).selStart(), 100) << "slider " << k;
        EXPECT_EQ(form.harmAmp[k], 0) << "slider " << k;
    }
}

TEST_F(MixerTest, SlidersWithinTheLimitTakeTheirLevelAndSelection) {
    form.freq.setPosition(2000);
    for (int k = 1; k <= 5; ++k) {
        slider(k).setPosition(10 * k);
        EXPECT_EQ(form.harmAmp[k], 100 - 10 * k);
        EXPECT_EQ(slider(k).selStart(), 10 * k);
    }
}

TEST_F(MixerTest, ASliderThatIsNoneOfTheTwentyIsIgnored) {
    TrackBar stranger{0, 100, 40};
    form.TrackBar1Change(stranger);
    EXPECT_EQ(stranger.selStart(), 100);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(form.harmAmp[k], 0);
    }
}

TEST_F(MixerTest, ShowLevelsDropsLevelsAboveTheLimitOnlyWhereASliderMoves) {
    form.freq.setPosition(100);
    slider(8).setPosition(60);  // level 40, allowed at 100 Hz
    form.freq.setPosition(2000);
    form.harmAmp[1] = 75;
    form.harmAmp[9] = 50;  // above the limit of 5, its slider has to move

    form.ShowLevels();

    EXPECT_EQ(slider(1).position(), 25);
    EXPECT_EQ(slider(1).selStart(), 25);
    EXPECT_EQ(form.harmAmp[1], 75);
    EXPECT_EQ(slider(9).position(), 100);
    EXPECT_EQ(slider(9).selStart(), 100);
    EXPECT_EQ(form.harmAmp[9], 0);
    EXPECT_EQ(slider(8).position(), 60);
    EXPECT_EQ(slider(8).selStart(), 60);
    EXPECT_EQ(form.harmAmp[8], 40);
}

TEST_F(MixerTest, ResetClearsLevelsAndPhasesButNotCaptions) {
    form.freq.setPosition(440);
    for (int k = 1; k <= 20; ++k) {
        slider(k).setPosition(100 - k);
        form.harmPhase[k] = 0.5 * k;
    }
    const auto before = captions();

    form.resetClick();

    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(slider(k).position(), 100);
        EXPECT_EQ(slider(k).selStart(), 100);
        EXPECT_EQ(form.harmAmp[k], 0);
        EXPECT_EQ(form.harmPhase[k], 0.0);
    }
    EXPECT_EQ(captions(), before);
}

TEST_F(MixerTest, CaptionsArePlainMultiplesOfTheBaseFrequency) {
    form.freq.setPosition(440);
    std::vector<std::string> expected;
    for (int k = 1; k <= 20; ++k) {
        expected.push_back(std::to_string(440 * k));
    }
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(captions().back(), "8800");
}

TEST_F(MixerTest, CaptionsStayWhileASoundPlaysOrRecords) {
    const auto before = captions();
    for (bool* mode : {&form.playing, &form.recording}) {
        *mode = true;
        form.freq.setPosition(form.freq.position() + 50);
        EXPECT_EQ(captions(), before);
        *mode = false;
    }
}

TEST_F(MixerTest, LbampShowsTheClampedVolume) {
    for (const auto& [requested, shown] :
         std::vector<std::pair<int, std::string>>{{0, "0"}, {250, "250"}, {400, "300"}}) {
        form.volume.setPosition(requested);
        EXPECT_EQ(form.Lbamp.caption(), shown);
    }
}

}  // namespace
