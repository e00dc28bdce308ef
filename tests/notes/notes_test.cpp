// Notes from contours built by hand, and the bytes of their MIDI files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "notes/frame_level.h"
#include "notes/midi_file.h"
#include "notes/note_segments.h"
#include "notes/notes_csv.h"

namespace {

using notes::ContourPoint;
using notes::Note;

// NaN marks a point without a pitch; the velocity test also uses it as an undefined level.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kHop = 0.010;

// Points 10 ms apart from 0.05 s, one per pitch given (0 for none), all sure
// and at -20 dB.
std::vector<ContourPoint> Contour(const std::vector<double>& pitches, double confidence = 1.0) {
    std::vector<ContourPoint> contour;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        // The first point, at 0.05 s, is the middle of a 0.1 s frame that starts at 0; a pitch of
        // 0 turns into kNone.
        contour.push_back({0.05 + kHop * static_cast<double>(i),
                           pitches[i] > 0 ? pitches[i] : kNone, confidence, -20.0});
    }
    return contour;
}

std::vector<double> Repeated(std::initializer_list<std::pair<double, int>> runs) {
    std::vector<double> pitches;
    for (const auto& [hz, count] : runs) {
        pitches.insert(pitches.end(), static_cast<std::size_t>(count), hz);
    }
    return pitches;
}

// Only the two durations are set; the other settings keep their defaults, among them the A4 that
// the tests take as 440 Hz.
notes::SegmentSettings Settings() {
    notes::SegmentSettings settings;
    settings.hopSeconds = kHop;
    settings.frameSeconds = 0.1;
    return settings;
}

TEST(SegmentNotes, RunsOnOneNearestNoteBecomeNotesWithTheirMedianPitch) {
    // A4 wobbling within its note, then B4, a gap, A4 again.
    const std::vector<double> pitches = Repeated(
        {{0, 1}, {438.0, 4}, {444.0, 4}, {440.0, 2}, {494.0, 10}, {0, 3}, {440.0, 8}, {0, 1}});
    const std::vector<Note> found = notes::SegmentNotes(Contour(pitches), Settings());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].midi, 69);
    EXPECT_EQ(found[0].name, "A4");
    // The sorted run is 438 four times, 440 twice and 444 four times: the median is 440, while the
    // mean would be 440.8.
    EXPECT_DOUBLE_EQ(found[0].hz, 440.0);
    // The first run covers points 1 to 10, at 0.06 to 0.15 s. Ends inside the contour are widened
    // by half a hop, so A4 ends at 0.155, just where B4 begins.
    EXPECT_NEAR(found[0].onset, 0.06 - kHop / 2, 1e-9);
    EXPECT_NEAR(found[0].offset, 0.15 + kHop / 2, 1e-9);
    EXPECT_EQ(found[1].midi, 71);
    EXPECT_NEAR(found[1].cents, 1200 * std::log2(494.0 / 493.8833), 1e-3);
    EXPECT_NEAR(found[1].onset, found[0].offset, 1e-9);
    EXPECT_EQ(found[2].midi, 69);
    EXPECT_NEAR(found[2].onset, 0.29 - kHop / 2, 1e-9);
}

TEST(SegmentNotes, ShortRunsAndUnsureFramesMakeNoNotes) {
    // The limits are tried on both sides: 50 ms fails and 60 ms passes, confidence 0.5 passes and
    // 0.49 fails. The 277 Hz blip lasts one frame, too short for a note, yet it still parts the
    // two 262 Hz runs.
    const struct {
        const char* name;
        std::vector<double> pitches;
        double confidence;
        std::size_t notes;
    } cases[] = {
        {"five frames, 50 ms", Repeated({{0, 1}, {262.0, 5}, {0, 1}}), 1.0, 0},
        {"six frames, 60 ms", Repeated({{0, 1}, {262.0, 6}, {0, 1}}), 1.0, 1},
        {"sure enough", Repeated({{0, 1}, {262.0, 10}, {0, 1}}), 0.5, 1},
        {"not sure enough", Repeated({{0, 1}, {262.0, 10}, {0, 1}}), 0.49, 0},
        {"a note split by a blip", Repeated({{0, 1}, {262.0, 8}, {277.0, 1}, {262.0, 8}, {0, 1}}),
         1.0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notes::SegmentNotes(Contour(c.pitches, c.confidence), Settings()).size(), c.notes)
            << c.name;
    }
}

TEST(SegmentNotes, RunsAtTheEdgesOfTheContourReachTheEdgesOfItsFrames) {
    const std::vector<Note> found =
        notes::SegmentNotes(Contour(Repeated({{330.0, 10}})), Settings());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].onset, 0.0);  // 0.05 less half a frame
    // The last of the ten points is at 0.14 s; its frame reaches half of 0.1 s further, to 0.19,
    // not just half a hop.
    EXPECT_NEAR(found[0].offset, 0.14 + 0.05, 1e-9);
}

TEST(SegmentNotes, NotesFollowTheirA4) {
    notes::SegmentSettings settings = Settings();
    // With A4 at 440, 415 Hz would be a G#4 about 1 cent flat, so both the name and the cents
    // depend on this setting.
    settings.a4Hz = 415.0;  // baroque pitch: 415 Hz is A4
    const std::vector<Note> found =
        notes::SegmentNotes(Contour(Repeated({{0, 1}, {415.0, 10}, {0, 1}})), settings);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "A4");
    EXPECT_NEAR(found[0].cents, 0.0, 1e-9);
}

// The values fit 127 * (1 + dB / 60), held between 1 and 127. The floor of 1 matters because a
// MIDI note-on with velocity 0 means note-off.
TEST(VelocityOfLevel, SixtyDecibelsSpanTheRange) {
    EXPECT_EQ(notes::VelocityOfLevel(0.0), 127);
    EXPECT_EQ(notes::VelocityOfLevel(3.0), 127);
    EXPECT_EQ(notes::VelocityOfLevel(-30.0), 64);  // 63.5, to even
    EXPECT_EQ(notes::VelocityOfLevel(-60.0), 1);
    EXPECT_EQ(notes::VelocityOfLevel(-std::numeric_limits<double>::infinity()), 1);
    EXPECT_EQ(notes::VelocityOfLevel(kNone), 1);
}

// The level comes from the mean square: from sample 2 on, two of the four samples are full scale
// and two are silent, so 10 * log10(0.5) = -3.0103.
TEST(FrameLevelDb, FullScaleSquareIsZeroAndSilenceNothing) {
    const std::vector<float> square{1.0F, -1.0F, 1.0F, -1.0F};
    EXPECT_DOUBLE_EQ(notes::FrameLevelDb(square, 0, 4), 0.0);
    // Half the frame beyond the sound counts as silence: 3 dB down.
    EXPECT_NEAR(notes::FrameLevelDb(square, 2, 4), -3.0103, 1e-4);
    EXPECT_EQ(notes::FrameLevelDb(std::vector<float>(8, 0.0F), 0, 8),
              -std::numeric_limits<double>::infinity());
}

TEST(MidiFileBytes, AFormatZeroFileWithTempoNotesAndEnd) {
    const std::vector<Note> two{{0.0, 0.5, 60, "C4", 261.6, 0.0, 100},
                                {0.5, 3.0, 62, "D4", 293.7, 0.0, 90}};
    const std::vector<std::uint8_t> bytes = notes::MidiFileBytes(two, {120.0, false});
    // Delta times are in base 128 with the top bit set on all bytes but the last: 0x83 0x60 is 3 *
    // 128 + 96 = 480, and 0x92 0x60 is 18 * 128 + 96 = 2400. The track length 29 is 7 + 4 + 5 + 4
    // + 5 + 4.
    const std::vector<std::uint8_t> expected{
        'M',  'T',  'h',  'd', 0,    0,    0,    6,
        0,    0,    0,    1,   0x01, 0xE0,  // format 0, 1 track, 480
        'M',  'T',  'r',  'k', 0,    0,    0,    29,
        0x00, 0xFF, 0x51, 3,   0x07, 0xA1, 0x20,  // 500000 us a quarter
        0x00, 0x90, 60,   100,                    //
        0x83, 0x60, 0x80, 60,  0,                 // 480 ticks later (0.5 s at 120 BPM)
        0x00, 0x90, 62,   90,                     // the next on at the same tick
        0x92, 0x60, 0x80, 62,  0,                 // 2400 ticks later
        0x00, 0xFF, 0x2F, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(MidiFileBytes, BendsCarryTheCentsAndTheTempoTheTicks) {
    // The bend follows the cents field: 25 of 200 cents is 1024 of 8192 steps. The 446 Hz given
    // here lies about 23.4 cents above 440.
    const std::vector<Note> sharp{{1.0, 1.5, 69, "A4", 446.0, 25.0, 64}};
    const std::vector<std::uint8_t> bytes = notes::MidiFileBytes(sharp, {60.0, true});
    // Skips the 14 bytes of the MThd chunk and the 8 of the MTrk tag and length.
    const std::vector<std::uint8_t> track(bytes.begin() + 22, bytes.end());
    // The bend goes out before the note-on at the same tick, so the note starts at its pitch. Its
    // low 7 bits come first: 0x48 * 128 + 0 = 9216 = 0x2400.
    const std::vector<std::uint8_t> expected{
        0x00, 0xFF, 0x51, 3,    0x0F, 0x42, 0x40,  // 1000000 us a quarter
        0x83, 0x60, 0xE0, 0x00, 0x48,              // 480 ticks: 8192 + 1024 = 0x2400
        0x00, 0x90, 69,   64,                      //
        0x81, 0x70, 0x80, 69,   0,                 // 240 ticks
        0x00, 0xE0, 0x00, 0x40,                    // back to the centre
        0x00, 0xFF, 0x2F, 0};
    EXPECT_EQ(track, expected);
}

TEST(NotesCsv, OneLinePerNote) {
    // Cents of -0.04 round to zero and must be written as 0.0, without a minus sign.
    const std::vector<Note> one{{0.25, 0.75, 61, "C#4", 277.18, -0.04, 99}};
    EXPECT_EQ(notes::NotesCsv(one),
              "onset_s,offset_s,note,name,pitch_hz,cents,velocity\n"
              "0.250000,0.750000,61,C#4,277.18,0.0,99\n");
}

}  // namespace
