#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/workspace_test.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_writer.h"

using workspace::TFormMain;

namespace {

using testsupport::Workspace;
using testsupport::WorkspaceTest;

namespace fs = std::filesystem;

std::int16_t SampleAt(const TFormMain::SampleBlock& block, std::int32_t n) {
    const auto at = static_cast<std::size_t>(2 * n);
    return static_cast<std::int16_t>(block[at] | block[at + 1] << 8);
}

// Largest magnitude among samples first ... last - 1 of the block.
int PeakBetween(const TFormMain::SampleBlock& block, std::int32_t first, std::int32_t last) {
    int peak = 0;
    for (std::int32_t n = first; n < last; ++n) {
        peak = std::max(peak, std::abs(static_cast<int>(SampleAt(block, n))));
    }
    return peak;
}

class ToneTest : public WorkspaceTest {
  protected:
    void SoundHarmonicOneOnly() { form.harmSliders[1]->SetPosition(0); }

    // Lets the simulated device play the tone to its end.
    void FinishPlayback() { workspace.Advance(4000); }

    std::int32_t SampleCount() const { return form.dataLen / 2; }
    const TFormMain::SampleBlock& Tone() const { return *form.pwavedata; }

    // A peak table whose fundamental lies at phase atan2(re, im).
    void DetectFundamentalAt(double re, double im) {
        form.peaks = {};
        form.peaks.peakCount = 1;
        form.peaks.peakHarm[1] = 1;
        form.peaks.peakBin[1] = {re, im};
    }

    testsupport::ScratchFolder scratch{"quenmora-tone"};
    const fs::path dir = scratch.Path();
};

TEST_F(ToneTest, TransmitMakesTheToneTheCurrentSoundAndPlaysIt) {
    SoundHarmonicOneOnly();
    const TFormMain::BlockRef realSound = form.pwavedata;

    form.TransmitClick();

    EXPECT_TRUE(form.mixActive);
    EXPECT_EQ(form.savedData, realSound);
    EXPECT_EQ(form.savedLen, 22050);
    EXPECT_EQ(form.pwavedata, form.mixData);
    EXPECT_EQ(form.dataLen, 22050);
    EXPECT_FALSE(form.realSound);
    EXPECT_EQ(form.waveFormat, wavfile::BuildWaveFormat(16, 22050, 1));
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayButton.Caption(), "停止");
    EXPECT_TRUE(form.playing);
    ASSERT_FALSE(workspace.output.WrittenBlocks().empty());
    EXPECT_EQ(workspace.output.WrittenBlocks().back(),
              TFormMain::SampleBlock(Tone().begin(), Tone().begin() + form.dataLen));

    // Level 100 at volume 10 peaks near 1000 and starts on phase 0; the last
    // 1101 samples fade out.
    EXPECT_EQ(SampleAt(Tone(), 0), 0);
    EXPECT_GE(PeakBetween(Tone(), 0, SampleCount() - 1101), 995);
    EXPECT_LE(PeakBetween(Tone(), 0, SampleCount()), 1000);
    EXPECT_LT(PeakBetween(Tone(), SampleCount() - 300, SampleCount()), 100);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ToneTest, AClipLowersTheVolumeForGoodAndLbampFollows) {
    SoundHarmonicOneOnly();
    form.volume.SetPosition(300);

    form.TransmitClick();

    EXPECT_EQ(form.volume.Position(), 240);
    EXPECT_EQ(form.Lbamp.Caption(), "240");
    const int peak = PeakBetween(Tone(), 0, SampleCount());
    EXPECT_GE(peak, 23950);
    EXPECT_LE(peak, 24000);
}

struct SilentCase {
    const char* name;
    std::int32_t baseFrequency;
    std::int32_t volume;
    int harmonic;  // 0: no harmonic has a level
    std::int32_t level;
};

class SilentToneTest : public ToneTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentToneTest, IsWrittenAndPlayedAtFullLength) {
    const SilentCase& c = GetParam();
    // The level goes in at 100 Hz, where every harmonic is allowed.
    if (c.harmonic != 0) {
        form.harmSliders[c.harmonic]->SetPosition(100 - c.level);
    }
    form.freq.SetPosition(c.baseFrequency);
    form.volume.SetPosition(c.volume);

    form.TransmitClick();

    EXPECT_EQ(form.dataLen, 22050);
    EXPECT_EQ(PeakBetween(Tone(), 0, SampleCount()), 0);
    EXPECT_TRUE(form.playing);
    if (c.harmonic != 0) {
        EXPECT_EQ(form.harmAmp[c.harmonic], c.level);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentToneTest,
    ::testing::Values(SilentCase{"VolumeZero", 100, 0, 1, 100},
                      SilentCase{"NoLevels", 100, 10, 0, 0},
                      // At 2000 Hz harmonic 7 lies above half the rate: left out, not cleared.
                      SilentCase{"OnlyAboveTheLimit", 2000, 10, 7, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToneTest, PhasesComeFromTheLastRealFrameOnlyAndTheRealSoundIsSavedOnce) {
    SoundHarmonicOneOnly();
    const TFormMain::BlockRef realSound = form.pwavedata;
    form.realSound = true;
    DetectFundamentalAt(1.0, 0.0);

    form.TransmitClick();

    EXPECT_DOUBLE_EQ(form.harmPhase[1], std::numbers::pi / 2);
    EXPECT_EQ(SampleAt(Tone(), 0), 1000);

    FinishPlayback();
    ASSERT_FALSE(form.playing);
    form.harmPhase[1] = 0.0;
    DetectFundamentalAt(0.0, -1.0);

    form.TransmitClick();

    EXPECT_EQ(form.harmPhase[1], 0.0);
    EXPECT_EQ(SampleAt(Tone(), 0), 0);
    EXPECT_EQ(form.savedData, realSound);
    EXPECT_EQ(form.savedLen, 22050);
    EXPECT_TRUE(form.playing);
}

TEST_F(ToneTest, WhilePlayingOrRecordingThePhasesAreTakenButNothingIsSynthesised) {
    SoundHarmonicOneOnly();
    for (const auto press : testsupport::kPlayOrRecordButtons) {
        press(form);
        ASSERT_TRUE(form.playing || form.recording);
        const TFormMain::BlockRef inPlace = form.pwavedata;
        const std::string caption = form.PlayButton.Caption();
        const std::size_t blocks = workspace.output.WrittenBlocks().size();
        form.harmPhase[1] = 0.0;
        DetectFundamentalAt(1.0, 0.0);

        form.TransmitClick();

        EXPECT_DOUBLE_EQ(form.harmPhase[1], std::numbers::pi / 2);
        EXPECT_EQ(form.pwavedata, inPlace);
        EXPECT_FALSE(form.mixActive);
        EXPECT_TRUE(form.realSound);
        EXPECT_EQ(form.PlayButton.Caption(), caption);
        EXPECT_EQ(workspace.output.WrittenBlocks().size(), blocks);
        press(form);
        workspace.Advance(500);
    }
}

TEST_F(ToneTest, TheLengthSliderSpringsBackWhilePlayingOrRecording) {
    for (const auto press : testsupport::kPlayOrRecordButtons) {
        press(form);
        ASSERT_TRUE(form.playing || form.recording);
        form.TBmixtime.SetPosition(20);
        EXPECT_EQ(form.TBmixtime.Position(), 5);
        EXPECT_EQ(form.LBmixtime.Caption(), "0.5");
        EXPECT_EQ(form.mixData->size(), 22050u);
        EXPECT_DOUBLE_EQ(form.mixSeconds, 0.5);
        EXPECT_EQ(form.fadeLen, 1102);
        press(form);
        workspace.Advance(500);
    }
}

TEST_F(ToneTest, TheLengthSliderSetsCaptionBufferAndFade) {
    struct Case {
        std::int32_t position;
        std::string caption;
        std::size_t bytes;
        std::int32_t fadeLen;
    };
    for (const Case& c : {Case{1, "0.1", 4410, 221}, Case{3, "0.3", 13230, 661},
                          Case{10, "1", 44100, 1102}, Case{30, "3", 132300, 1102}}) {
        SCOPED_TRACE(c.caption);
        form.TBmixtime.SetPosition(c.position);
        EXPECT_EQ(form.LBmixtime.Caption(), c.caption);
        EXPECT_EQ(form.mixData->size(), c.bytes);
        EXPECT_DOUBLE_EQ(form.mixSeconds, c.position * 0.1);
        EXPECT_EQ(form.fadeLen, c.fadeLen);
    }
    // The current sound is not the tone, so it keeps its length.
    EXPECT_EQ(form.dataLen, 22050);
    EXPECT_NE(form.pwavedata, form.mixData);
}

TEST_F(ToneTest, TheFadeLengthFollowsTheRateOfTheSoundInPlaceWhenTheSliderMoves) {
    const fs::path file = dir / "1ch-44100Hz-16bps.wav";
    const std::vector<std::uint8_t> silence(44100 * 2);
    ASSERT_EQ(wavfile::WriteWaveFile(file.string(), wavfile::BuildWaveFormat(16, 44100, 1),
                                     silence.data(), static_cast<std::uint32_t>(silence.size())),
              wavfile::WriteError::None);
    ASSERT_TRUE(form.ReadWaveFile(file.string()));
    ASSERT_EQ(form.rate, 44100);

    form.TBmixtime.SetPosition(10);
    EXPECT_EQ(form.fadeLen, 2205);

    // The tone itself is at 22050 Hz, so its fade now lasts 0.1 s: the samples
    // that a fade of 1102 would leave at full level are already well down.
    SoundHarmonicOneOnly();
    form.TransmitClick();
    ASSERT_EQ(SampleCount(), 22050);
    EXPECT_GE(PeakBetween(Tone(), 22050 - 2205 - 300, 22050 - 2205), 995);
    EXPECT_LT(PeakBetween(Tone(), 22050 - 1400, 22050 - 1102), 500);
}

TEST_F(ToneTest, AFadeLongerThanTheToneStaysInsideIt) {
    // A sound of a very high rate asks for a fade far longer than a 0.1 s tone.
    OpenWave(testsupport::PcmWave(testsupport::Format(1, 1000000, 16), 8192));
    form.TBmixtime.SetPosition(1);
    ASSERT_EQ(form.fadeLen, 10000);
    SoundHarmonicOneOnly();
    form.TransmitClick();
    EXPECT_EQ(form.dataLen, 4410);
    ASSERT_EQ(workspace.output.WrittenBlocks().back().size(), 4410u);
    // The whole tone is fade: already below full level in its first period.
    EXPECT_LT(PeakBetween(Tone(), 0, 220), 1000);
    EXPECT_LT(PeakBetween(Tone(), 2205 - 220, 2205), 20);
}

TEST_F(ToneTest, TheShortestToneStillHoldsAFullFrame) {
    form.TBmixtime.SetPosition(1);
    SoundHarmonicOneOnly();
    form.TransmitClick();
    EXPECT_EQ(form.dataLen, 4410);
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.PlayScrollBar.Max(), 4410 - 4096);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ToneTest, ResizingKeepsTheCurrentToneInsideItsBlock) {
    form.TBmixtime.SetPosition(10);
    SoundHarmonicOneOnly();
    form.TransmitClick();
    FinishPlayback();
    form.PlayScrollBar.UserScroll(30000);
    ASSERT_EQ(form.position, 30000);
    workspace.graCanvas.Clear();

    form.TBmixtime.SetPosition(3);

    EXPECT_EQ(form.pwavedata, form.mixData);
    EXPECT_EQ(form.mixData->size(), 13230u);
    EXPECT_EQ(form.dataLen, 13230);
    EXPECT_EQ(form.PlayScrollBar.Max(), 13230 - 4096);
    EXPECT_EQ(form.position, 13230 - 4096);
    EXPECT_EQ(form.PlayScrollBar.Position(), 13230 - 4096);
    EXPECT_FALSE(workspace.graCanvas.Ops().empty());

    // A longer block leaves the tone as long as it was until the next one.
    form.TBmixtime.SetPosition(30);
    EXPECT_EQ(form.pwavedata, form.mixData);
    EXPECT_EQ(form.mixData->size(), 132300u);
    EXPECT_EQ(form.dataLen, 13230);
    EXPECT_EQ(form.PlayScrollBar.Max(), 13230 - 4096);

    form.TransmitClick();
    EXPECT_EQ(form.dataLen, 132300);
}

TEST_F(ToneTest, ABlockSmallerThanTheSliderAsksForBoundsTheTone) {
    // As left by a resize that ran out of memory: the slider says 0.5 s, the
    // block still holds 0.1 s.
    form.mixData->resize(4410);
    SoundHarmonicOneOnly();
    form.TransmitClick();
    EXPECT_EQ(form.dataLen, 4410);
    EXPECT_EQ(form.mixData->size(), 4410u);
    ASSERT_FALSE(workspace.output.WrittenBlocks().empty());
    EXPECT_EQ(workspace.output.WrittenBlocks().back().size(), 4410u);
}

// An append while a tone stands grows the tone; the tone buffer keeps the room
// the slider gave it, so every later tone has its full length and holds
// nothing of the appended file.
TEST_F(ToneTest, AnAppendOntoAToneLeavesLaterTonesTheirFullLength) {
    SoundHarmonicOneOnly();
    form.TransmitClick();
    FinishPlayback();
    form.TBmixtime.SetPosition(30);
    const fs::path odd = dir / "1ch-8000Hz-8bps-odd.wav";
    const std::vector<std::uint8_t> loud(1001, 0xAB);
    ASSERT_EQ(wavfile::WriteWaveFile(odd.string(), wavfile::BuildWaveFormat(8, 8000, 1),
                                     loud.data(), static_cast<std::uint32_t>(loud.size())),
              wavfile::WriteError::None);
    dialogs.openAnswers.push_back(odd.string());
    form.AddFile1Click();
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form.dataLen, 22050 + 1001);
    EXPECT_EQ(form.pwavedata, form.mixData);

    form.TransmitClick();
    FinishPlayback();

    Workspace fresh;
    fresh.form.harmSliders[1]->SetPosition(0);
    fresh.form.TBmixtime.SetPosition(30);
    fresh.form.TransmitClick();
    EXPECT_EQ(form.dataLen, 132300);
    EXPECT_EQ(form.dataLen, fresh.form.dataLen);
    EXPECT_TRUE(
        std::equal(Tone().begin(), Tone().begin() + form.dataLen, fresh.form.pwavedata->begin()));
}

// Runs a shell command and returns what it wrote to its standard output and error.
std::string CommandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
            text += chunk;
        }
        pclose(pipe);
    }
    return text;
}

double NumberAfter(const std::string& text, const std::string& field) {
    const std::size_t at = text.find(field);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << field << "\" in:\n" << text;
        return NAN;
    }
    return std::strtod(text.c_str() + at + field.size(), nullptr);
}

TEST_F(ToneTest, ASavedToneReadsBackInSoxWithItsFormatLengthAndPeak) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "sox is not installed";
    }
    form.TBmixtime.SetPosition(10);
    SoundHarmonicOneOnly();
    form.TransmitClick();
    const fs::path file = dir / "1ch-22050Hz-16bps-tone.wav";
    ASSERT_EQ(wavfile::WriteWaveFile(file.string(), form.waveFormat, form.pwavedata->data(),
                                     static_cast<std::uint32_t>(form.dataLen)),
              wavfile::WriteError::None);

    const std::string info = CommandOutput("sox --i '" + file.string() + "'");
    EXPECT_THAT(info, ::testing::ContainsRegex("Channels *: 1"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Sample Rate *: 22050"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Precision *: 16-bit"));
    EXPECT_THAT(info, ::testing::HasSubstr("= 22050 samples"));

    const std::string stat = CommandOutput("sox '" + file.string() + "' -n stat");
    const double peak = PeakBetween(Tone(), 0, SampleCount()) / 32768.0;
    EXPECT_EQ(NumberAfter(stat, "Samples read:"), 22050);
    EXPECT_NEAR(NumberAfter(stat, "Maximum amplitude:"), peak, 1e-5);
    EXPECT_NEAR(NumberAfter(stat, "Minimum amplitude:"), -peak, 1e-5);
}

}  // namespace
