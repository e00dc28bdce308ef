/*
 * Checks which pitch settings are refused and for what reason, and that the frame laid out from
 * usable settings is long enough for the lowest pitch at common sample rates. The transform size
 * must hold that frame and have only the prime factors 2, 3 and 5.
 */
#include <gtest/gtest.h>

#include <limits>

#include "pitch/frame_layout.h"
#include "pitch/pitch_settings.h"

namespace {

using pitch::SettingsFault;

TEST(CheckSettingsTest, NamesWhatCannotBeUsed) {
    struct Case {
        pitch::PitchSettings settings;
        SettingsFault fault;
    };
    // Comparisons with NaN are false, so a check that only asks whether the rate is too low would
    // let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c :
         {Case{{44100.0}, SettingsFault::Usable},
          Case{{8000.0, 100.0, 3000.0, 80}, SettingsFault::Usable},
          Case{{999.0}, SettingsFault::SampleRate}, Case{{nan}, SettingsFault::SampleRate},
          Case{{44100.0, 300.0, 200.0}, SettingsFault::Range},
          // Above everything the detector searches.
          Case{{44100.0, 3000.0, 4000.0}, SettingsFault::Range},
          Case{{44100.0, 40.0, 2000.0, 0}, SettingsFault::Hop}}) {
        EXPECT_EQ(pitch::CheckSettings(c.settings), c.fault)
            << c.settings.sampleRate << " " << c.settings.lowestHz << " " << c.settings.highestHz;
    }
}

TEST(FrameLayoutTest, SpansTheLongestPeriodTwiceAtEveryRate) {
    for (const double rate : {8000.0, 22050.0, 44100.0, 96000.0}) {
        const pitch::FrameLayout layout = pitch::LayoutFor(pitch::PitchSettings{rate});
        // The lags must enclose the whole range of periods, so the longest may only be rounded up
        // and the shortest only down.
        EXPECT_GE(layout.longestLag, rate / pitch::kLowestHz) << rate;
        EXPECT_LE(layout.shortestLag, rate / pitch::kHighestHz) << rate;
        EXPECT_GE(layout.shortestLag, 2) << rate;
        // A frame holds the window, the same window shifted by the longest lag, and a margin at
        // each end.
        EXPECT_GE(layout.length, layout.window + layout.longestLag + 2 * layout.margin) << rate;
        EXPECT_GE(layout.transformSize, layout.length) << rate;
    }
}

TEST(SmoothSizeTest, HasNoPrimeFactorAboveFive) {
    // 2401 is 7 to the fourth power, so it moves up to 2430 = 2 · 3^5 · 5, while 1024 already
    // qualifies and stays.
    for (const auto& [size, smooth] :
         {std::pair{1, 1}, {7, 8}, {2207, 2250}, {2401, 2430}, {4097, 4320}, {1024, 1024}}) {
        EXPECT_EQ(pitch::SmoothSizeAtLeast(size), smooth) << size;
    }
}

}  // namespace
