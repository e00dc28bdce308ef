// What the read-out, the keys and the mixer show for a sound, for no sound and
// for silence, at every frame size and rate.

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/harmonic_count.h"
#include "common/rounding.h"
#include "sound_file_fixture.h"
#include "synth/note_keyboard.h"

using workspace::MouseButton;
using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::ScriptedDialogs;
using testsupport::WorkspaceTest;

using Message = ScriptedDialogs::Message;
using ::testing::ElementsAre;

constexpr std::array kRates = {8000, 22050, 44100};
constexpr std::array kShapes = {"sine", "sawtooth"};
constexpr std::array kFundamentals = {110, 220, 440};
// A quarter of a semitone: the nearest key is the right one with room to spare.
constexpr double kToleranceCents = 25.0;

// The fundamental stands clear of the cut when the bin below its own is above
// `cutBin`: its peak then rises from a neighbour the detection may look at.
bool AboveTheCut(const TFormMain& form, double hz) {
    const std::int64_t bin = common::RoundEven(hz * form.frameSize / form.rate);
    return bin - 1 > static_cast<std::int64_t>(form.cutBin);
}

double Cents(double reading, double truth) {
    return 1200.0 * std::log2(reading / truth);
}

class ReadingsTest : public SoundFileTest {
  protected:
    void ExpectNoPitchShown() {
        EXPECT_EQ(form.LbfftValue.Caption(), "");
        for (int key = 1; key <= synth::kKeyCount; ++key) {
            EXPECT_EQ(form.keyPanels[key]->Colour(), synth::RestingKeyColour(key)) << "key " << key;
        }
    }

    // Where the mixer's controls stand: `freq`, then the 20 level sliders.
    std::vector<std::int32_t> MixerPositions() const {
        std::vector<std::int32_t> positions{form.freq.Position()};
        for (int k = 1; k <= common::kHarmonicCount; ++k) {
            positions.push_back(form.harmSliders[k]->Position());
        }
        return positions;
    }

    // A real sound with harmonics, read as the stop of its playback reads it.
    void OpenAndPlay(const std::filesystem::path& file) {
        Open(file);
        form.PlayButtonClick();
        form.PlayButtonClick();
    }
};

// At frames short against the rate, the cut's bin moves up with the bin
// width, so that the cut stays near its frequency.
TEST_F(ReadingsTest, EveryFrameSizeReadsTheFundamentalOfSoxTonesAboveTheCut) {
    int checked = 0;
    for (const int rate : kRates) {
        for (const char* shape : kShapes) {
            for (const int hz : kFundamentals) {
                const std::string name =
                    std::string(shape) + std::to_string(hz) + "-" + std::to_string(rate) + ".wav";
                Open(Sox(name, "-r " + std::to_string(rate) + " -b 16 -c 1", hz, 1.0, shape));
                ASSERT_EQ(form.rate, rate) << name;
                for (int frame = 2048; frame >= 256; frame /= 2) {
                    SCOPED_TRACE(name + " at N = " + std::to_string(frame));
                    ASSERT_EQ(form.frameSize, frame);
                    EXPECT_EQ(form.cutBin, static_cast<std::uint32_t>(
                                               common::RoundEven(58.0 * (frame - 1) / rate)));
                    if (AboveTheCut(form, hz)) {
                        ++checked;
                        const std::string shown = form.LbfftValue.Caption();
                        ASSERT_FALSE(shown.empty());
                        EXPECT_LE(std::abs(Cents(std::stod(shown), hz)), kToleranceCents) << shown;
                    }
                    form.UpDownChoicedataClick(UpDownButton::btNext);
                }
            }
        }
    }
    // All but 110 Hz at N = 256 (22050 Hz) and N = 512, 256 (44100 Hz), and
    // 220 Hz at N = 256 (44100 Hz), in both shapes.
    EXPECT_EQ(checked, 72 - 8);
}

TEST_F(WorkspaceTest, TheCutFollowsTheRateOfEachNewSoundAndLaterCutGestures) {
    form.UpDownChoicedataClick(UpDownButton::btNext);
    EXPECT_EQ(form.cutBin, 3u);  // 58 * 1023 / 22050 = 2.69
    form.TransmitClick();        // a tone: 22050 Hz, N = 2048 again
    EXPECT_EQ(form.cutBin, 5u);

    form.PaintBoxFftMouseDown(MouseButton::Right, true, 100, 0);  // 357 Hz
    form.UpDownChoicedataClick(UpDownButton::btNext);
    form.UpDownChoicedataClick(UpDownButton::btNext);
    EXPECT_EQ(form.cutFreq, 357u);
    EXPECT_EQ(form.cutBin, 8u);  // 357 * 511 / 22050 = 8.27
}

TEST_F(ReadingsTest, AfterTheSoundIsClearedAZoomClickShowsNoPitch) {
    Open(Sox("a4.wav", "-r 22050 -b 16 -c 1", 440, 0.5));
    ASSERT_EQ(form.LbfftValue.Caption(), "440");
    form.NewClick();
    ExpectNoPitchShown();

    form.UpDownfftscaleClick(UpDownButton::btNext);

    ExpectNoPitchShown();
}

TEST_F(ReadingsTest, AfterAFailedRecordingStartTheSoundIsStillShownAndRead) {
    OpenAndPlay(Sox("saw.wav", "-r 22050 -b 16 -c 1", 220, 0.5, "sawtooth"));
    ASSERT_EQ(form.LbfftValue.Caption(), "220");
    form.resetClick();
    const std::vector<std::int32_t> reset = MixerPositions();
    workspace.input.Faults().FailOn(audio::DeviceOperation::open, "no microphone");
    form.RecButtonClick();
    EXPECT_EQ(form.LbfftValue.Caption(), "220");
    EXPECT_EQ(MixerPositions(), reset);

    form.UpDownChoicedataClick(UpDownButton::btNext);

    EXPECT_EQ(form.LbfftValue.Caption(), "220");
}

TEST_F(WorkspaceTest, ASilentRecordingLeavesFreqWhereItWas) {
    form.RecButtonClick();
    for (int block = 0; block < 6; ++block) {
        workspace.Advance(100);
    }
    ASSERT_TRUE(form.recording);

    EXPECT_EQ(form.freq.Position(), 100);
    EXPECT_EQ(form.LbfftValue.Caption(), "");
}

// Opening puts a sound in place twice: the box must not come with both.
TEST_F(ReadingsTest, AShortSoundTellsOfTheSmallerFrameOncePerOpen) {
    for (const double seconds : {0.005, 0.05}) {  // 110 and 1102 sample frames
        SCOPED_TRACE(seconds);
        dialogs.messages.clear();
        Open(Sox("short.wav", "-r 22050 -b 16 -c 1", 440, seconds));
        EXPECT_EQ(form.frameSize, 256);
        EXPECT_THAT(dialogs.messages, ElementsAre(Message{"プログラムを閉じてください", "Wait"}));
    }
}

}  // namespace
