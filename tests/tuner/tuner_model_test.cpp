/*
 * Feeds TunerModel hand-timed readings and checks what Display, Trace and Now then report, so that
 * seconds of sound pass without waiting on a clock.
 */
#include "tuner/tuner_model.h"

#include <gtest/gtest.h>

namespace tuner {
namespace {

TunerReading Voiced(double timeS, double hz, double confidence = 0.9) {
    return {timeS, hz, confidence, -20.0, false};
}

TEST(TunerModelTest, ReadsTheLastReadingAgainstTheTuningAndAgainWhenItChanges) {
    TunerModel model;
    model.Take(Voiced(0.01, 440.0));
    ASSERT_TRUE(model.Display().note.has_value());
    EXPECT_EQ(model.Display().note->name, "A4");
    EXPECT_EQ(model.Display().voicing, Voicing::confident);

    // No new reading is taken here: the 440 Hz one is read again. 1200 log2(440 / 442) is -7.85
    // cents, and a sounding A4 is written B4.
    model.SetTuning({442.0, tuning::Transposition::bFlat});
    EXPECT_EQ(model.Display().note->name, "B4");
    EXPECT_NEAR(model.Display().note->cents, -7.85, 0.01);

    model.Take(Voiced(0.02, 440.0, kConfidentFrom - 0.01));
    EXPECT_EQ(model.Display().voicing, Voicing::doubtful);
    model.Take({0.03});
    EXPECT_EQ(model.Display().voicing, Voicing::unvoiced);
    EXPECT_FALSE(model.Display().note.has_value());
}

TEST(TunerModelTest, HoldsAClipForASecondAndTheTraceForTen) {
    TunerModel model;
    model.Take({0.01, NAN, 0.0, -0.1, true});
    model.Take(Voiced(1.0, 440.0));
    // 0.99 s after the clipped reading it still shows; at 1.02, which is 1.01 s after, it is gone.
    EXPECT_TRUE(model.Display().clipping);
    model.Take(Voiced(1.02, 440.0));
    EXPECT_FALSE(model.Display().clipping);

    for (int block = 103; block <= 1200; ++block) {
        model.Take(Voiced(block / 100.0, 440.0));
    }
    EXPECT_DOUBLE_EQ(model.Now(), 12.0);
    ASSERT_FALSE(model.Trace().empty());
    EXPECT_GE(model.Trace().front().timeS, 12.0 - kTraceSeconds);
    // One reading each hundredth of a second from 2.00 to 12.00, both ends kept, makes 1001.
    EXPECT_EQ(model.Trace().size(), 1001U);

    model.Restart();
    EXPECT_TRUE(model.Trace().empty());
    EXPECT_EQ(model.Tuning().a4Hz, 440.0);
}

}  // namespace
}  // namespace tuner
