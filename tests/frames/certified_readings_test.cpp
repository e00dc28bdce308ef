// The certified readings against the exact path, frame by frame, over a set of
// generated sounds at every transform size: the certificate must never accept
// a reading that differs from the exact one, the analyser must always give the
// exact reading, and with the bound forced to 0 the same comparison must find
// differences, or it would prove nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <iostream>
#include <span>

#include "analysis/certified_detection.h"
#include "analysis/fast_spectrum.h"
#include "analysis/transform_frame.h"
#include "analysis/transform_size.h"
#include "analysis/window_channel.h"
#include "common/rounding.h"
#include "frames/frame_analyser.h"
#include "generated_sounds.h"

namespace frames {
namespace {

using analysis::DetectionSettings;
using analysis::MagnitudeBound;
using testing::GeneratedSound;

// The buffers are allocated once for this size and reused for every smaller one.
constexpr std::int32_t kCapacity = analysis::kMaxTransformSize;

// Compares without tolerance, because a certified reading has to be the exact one and not merely
// near it.
bool SameReading(const FrameReading& a, const FrameReading& b) {
    return a.outcome == b.outcome && a.pitch == b.pitch && a.harmAmp == b.harmAmp;
}

std::string Describe(const FrameReading& reading) {
    std::string text = std::to_string(static_cast<int>(reading.outcome)) + " pitch " +
                       std::to_string(reading.pitch) + " levels";
    for (const std::int32_t level : reading.harmAmp) {
        text += " " + std::to_string(level);
    }
    return text;
}

// One tally runs through all the `Compare` calls of the test and is judged at the end, so a
// difference in one frame does not stop the count.
struct Tally {
    std::int64_t frames = 0;
    std::int64_t certified = 0;
    std::int64_t wrongCertified = 0;     // must stay 0
    std::int64_t wrongAnalysed = 0;      // must stay 0
    std::int64_t wrongWithoutBound = 0;  // must not stay 0
};

// Both paths share `buffers`: the exact path works in it, and the certified path takes its floor,
// `fftAmpFil`, from it. The fast magnitudes live apart in `fast`, so the two spectra of a frame
// can exist side by side.
class CertifiedReadings : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(analysis::AllocateSpectrumBuffers(buffers, kCapacity)); }

    // The name must be one of the generated sounds, as the result of the search is dereferenced
    // directly.
    const GeneratedSound& Sound(const std::string& name) const {
        return *std::find_if(sounds.begin(), sounds.end(),
                             [&](const GeneratedSound& sound) { return sound.name == name; });
    }

    // The reference reading: window, full transform, then detection, each step working on what the
    // one before left in `buffers`. The span already begins at the frame, hence the offset of 0.
    FrameReading Exact(const FrameAnalysisSettings& settings, std::span<const std::uint8_t> frame,
                       int channel) {
        const std::int32_t n = settings.detection.frameSize;
        analysis::WindowChannel(buffers, n, frame, 0, channel, settings.channels, settings.bits);
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a reading.
        EXPECT_TRUE(analysis::TransformFrame(buffers, n));
        FrameReading reading;
        reading.outcome = analysis::DetectPitch(buffers, settings.detection, table, reading.pitch,
                                                reading.harmAmp);
        return reading;
    }

    // Reads the magnitudes of the latest `fast.Compute`, which must therefore have run for the
    // same frame. An empty result means that the certificate was refused, which is no error: the
    // frame then needs the exact path.
    std::optional<FrameReading> Certified(const FrameAnalysisSettings& settings,
                                          const MagnitudeBound& bound) {
        FrameReading reading;
        const std::optional<analysis::DetectOutcome> outcome =
            analysis::DetectPitchCertified(fast.Magnitudes(), bound, buffers.fftAmpFil,
                                           settings.detection, reading.pitch, reading.harmAmp);
        if (!outcome) {
            return std::nullopt;
        }
        reading.outcome = *outcome;
        return reading;
    }

    // A floor as a capture would take it: the magnitudes of a frame of quiet
    // noise, below the bin limit.
    void CaptureFloor(std::int32_t n, std::int32_t limit) {
        const GeneratedSound& quiet = Sound("quiet_noise");
        analysis::WindowChannel(buffers, n, quiet.bytes, 0, 0, 1, 16);
        ASSERT_TRUE(analysis::TransformFrame(buffers, n));
        std::fill(buffers.fftAmpFil.begin(), buffers.fftAmpFil.end(), 0.0);
        // Bin 0 and the bins from the limit up keep a floor of 0. With n = 1024, 2000 Hz and a
        // rate of 22050 the limit is 185.76 rounded to 186, so bins 1 to 185 are filled; with n =
        // 2 none is.
        for (std::int32_t k = 1; k < std::min(limit, n / 2); ++k) {
            buffers.fftAmpFil[static_cast<std::size_t>(k)] =
                buffers.fftAmp[static_cast<std::size_t>(k)];
        }
    }

    // Steps through one sound at one size and reads each frame by the exact path, by the
    // certificate with its real bound, by the certificate with no bound, and by the analyser.
    void Compare(const GeneratedSound& sound, std::int32_t n, bool withFloor, double maxFreq,
                 Tally& tally) {
        // The third value is 58 Hz expressed as a bin: for n = 2048 at 22050 Hz, 58 * 2047 / 22050
        // = 5.38, which gives 5. At the smallest sizes it is 0.
        const DetectionSettings detection{
            sound.threshold,
            58,
            static_cast<std::uint32_t>(common::RoundEven32(58.0L * (n - 1) / sound.rate)),
            maxFreq,
            n,
            sound.rate,
            static_cast<std::uint32_t>(sound.rate),
            true};
        const FrameAnalysisSettings settings{detection, sound.channels, sound.bits};
        // The buffers outlive this call, so a floor left by an earlier one must be cleared even
        // when none is wanted now.
        std::fill(buffers.fftAmpFil.begin(), buffers.fftAmpFil.end(), 0.0);
        if (withFloor) {
            CaptureFloor(n, common::RoundEven32(2.0L * n * maxFreq / sound.rate));
        }
        FrameAnalyser analyser(buffers);
        // Stereo sounds are read from their second channel, so the interleaving matters.
        const int channel = sound.channels == 2 ? 1 : 0;
        const auto frameBytes = static_cast<std::size_t>(n * sound.channels * sound.bits / 8);
        const std::size_t last = sound.bytes.size() - frameBytes;
        // About a dozen steps per sound, but never less than half a frame. The multiple of 4 keeps
        // offsets on whole 16-bit stereo frames. For 16-bit mono with n = 512 and last = 10000,
        // 10000 / 12 = 833 becomes 832, and offsets 0 to 9984 give 13 frames.
        const std::size_t hop = std::max(frameBytes / 2, last / 12 / 4 * 4);
        for (std::size_t offset = 0; offset <= last; offset += hop) {
            SCOPED_TRACE(sound.name + " n " + std::to_string(n) + " offset " +
                         std::to_string(offset) + (withFloor ? " with floor" : ""));
            const std::span<const std::uint8_t> frame =
                std::span<const std::uint8_t>(sound.bytes).subspan(offset);
            const FrameReading exact = Exact(settings, frame, channel);
            ++tally.frames;

            // Fills the magnitudes and the bound that both `Certified` calls below rely on.
            ASSERT_TRUE(fast.Compute(n, frame, channel, sound.channels, sound.bits, n / 2));
            if (const std::optional<FrameReading> certified = Certified(settings, fast.Bound())) {
                ++tally.certified;
                if (!SameReading(*certified, exact)) {
                    ++tally.wrongCertified;
                    ADD_FAILURE() << "certified " << Describe(*certified) << ", exact "
                                  << Describe(exact);
                }
            }
            // The same magnitudes with a bound of 0, so what differs here is what the real bound
            // has to turn away. Differences are counted and are not failures.
            const std::optional<FrameReading> unbounded = Certified(settings, MagnitudeBound{});
            if (unbounded && !SameReading(*unbounded, exact)) {
                ++tally.wrongWithoutBound;
            }

            // The analyser gets the whole sound and a byte offset, where the exact path got a span
            // cut at that offset; both mean the same frame.
            const FrameReading analysed =
                analyser.Analyse(settings, sound.bytes, static_cast<std::int32_t>(offset));
            if (!SameReading(analysed, exact)) {
                ++tally.wrongAnalysed;
                ADD_FAILURE() << "analysed " << Describe(analysed) << ", exact " << Describe(exact);
            }
        }
        // Each frame must be counted once, as certified or as exact. The loop visits offsets 0,
        // hop, 2 * hop and so on up to last, which is last / hop + 1 of them.
        EXPECT_EQ(analyser.Counts().certified + analyser.Counts().exact,
                  static_cast<std::int64_t>((last / hop) + 1));
    }

    // Three times the largest frame, so that `last` in `Compare` stays positive at every size.
    const std::vector<GeneratedSound> sounds = testing::GeneratedSounds(3 * kCapacity);
    analysis::SpectrumBuffers buffers;
    analysis::PeakTable table;
    analysis::FastSpectrum fast{kCapacity};
};

TEST_F(CertifiedReadings, EqualTheExactOnesOnEveryFrameAndTheCheckHasTeeth) {
    Tally tally;
    for (const GeneratedSound& sound : sounds) {
        // Eleven sizes, with and without a floor, at two search limits: 44 calls for each sound.
        for (const std::int32_t n : {2, 4, 8, 16, 64, 256, 512, 1024, 2048, 4096, 8192}) {
            for (const bool withFloor : {false, true}) {
                // 2000 Hz searches to 4 kHz; 12 kHz reaches half the rate of
                // every sound here, where the search meets the spectrum's end.
                for (const double maxFreq : {2000.0, 12000.0}) {
                    Compare(sound, n, withFloor, maxFreq, tally);
                }
            }
        }
    }
    std::cout << tally.frames << " frames, " << tally.certified << " certified, "
              << tally.wrongWithoutBound << " differing with the bound forced to 0\n";
    EXPECT_EQ(tally.wrongCertified, 0);
    EXPECT_EQ(tally.wrongAnalysed, 0);
    EXPECT_GT(tally.wrongWithoutBound, 0);
    // The fast path must carry nearly all frames, or it would be no faster.
    EXPECT_GT(tally.certified, tally.frames * 9 / 10);
}

}  // namespace
}  // namespace frames

namespace frames {
namespace {

// The bound holds for rounding to nearest only: under any other rounding the
// analyser reads every frame exactly.
TEST(CertifiedReadingsRounding, AnotherRoundingModeSendsTheFrameToTheExactPath) {
    analysis::SpectrumBuffers buffers;
    ASSERT_TRUE(analysis::AllocateSpectrumBuffers(buffers, 2048));
    const std::vector<testing::GeneratedSound> sounds = testing::GeneratedSounds(4096);
    const auto tone = *std::find_if(sounds.begin(), sounds.end(),
                                    [](const auto& sound) { return sound.name == "tone_22050"; });
    const FrameAnalysisSettings settings{{10.0, 58, 5, 2000.0, 2048, 22050, 22050, true}, 1, 16};
    FrameAnalyser analyser(buffers);
    // The same frame is first read under the default rounding and is certified, so the rounding
    // mode alone can explain the different path below.
    static_cast<void>(analyser.Analyse(settings, tone.bytes, 0));
    EXPECT_EQ(analyser.Counts().certified, 1);

    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    static_cast<void>(analyser.Analyse(settings, tone.bytes, 0));
    // Restored before the expectations, because the mode belongs to the thread and would affect
    // whatever arithmetic follows.
    ASSERT_EQ(std::fesetround(FE_TONEAREST), 0);
    // The counts add up over both calls: certified is still 1 from the first, and the second went
    // to exact.
    EXPECT_EQ(analyser.Counts().certified, 1);
    EXPECT_EQ(analyser.Counts().exact, 1);
}

}  // namespace
}  // namespace frames
