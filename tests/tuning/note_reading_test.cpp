/*
 * Checks how a frequency becomes a note name and cents under a Tuning, and the helpers that spell
 * notes, parse pitch classes and name instrument keys. ReadNote picks the nearest note of the
 * temperament, with A4 held at a4Hz, and the transposition moves only the written name. The
 * meantone cases first build their Temperament from Scala text.
 */
#include "tuning/note_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "meantone.h"
#include "tuning/note_spelling.h"
#include "tuning/scala_scale.h"
#include "tuning/temperament.h"
#include "tuning/transposition.h"

namespace tuning {
namespace {

// The reference is the pitch class the scale starts on, 0 for C and 2 for D.
Temperament MeantoneFrom(int reference) {
    const ScalaParse parse = ParseScala(kQuarterCommaMeantone);
    EXPECT_TRUE(parse.scale.has_value());
    const TemperamentBuild build = TemperamentOf(*parse.scale, reference);
    EXPECT_TRUE(std::holds_alternative<Temperament>(build));
    return std::get<Temperament>(build);
}

struct ReadingCase {
    const char* what;
    double hz;
    Tuning tuning;
    const char* name;
    // Cents from the named note, positive when sharp; with unequal steps this can go beyond 50.
    double cents;
};

TEST(NoteReadingTest, NamesTheNoteAndItsCentsInTheTuning) {
    const Temperament meantoneC = MeantoneFrom(0);
    const Temperament meantoneD = MeantoneFrom(2);
    // In meantone from C, E lies 386.31 and A 889.74 cents up, so with A4 at 440 the pure E4 is
    // 503.42 cents below it, at 328.977 Hz. An equal E4 is 500 below and reads 3.42 sharp. 426.29
    // Hz is 54.80 below A4 but about 62.3 above A♭4, so A4 wins.
    const ReadingCase cases[] = {
        {"A4 itself", 440.0, {}, "A4", 0.0},
        {"1 Hz sharp", 441.0, {}, "A4", 3.93},
        {"a low string", 82.4069, {}, "E2", 0.0},
        {"just below the midpoint", 452.867, {}, "A4", 49.9},
        {"just above the midpoint", 452.919, {}, "B♭4", -49.9},
        {"baroque pitch", 415.0, {}, "A♭4", -1.27},
        {"A4 = 442: 440 is flat", 440.0, {442.0}, "A4", -7.85},
        {"A4 = 442: 442 is in tune", 442.0, {442.0}, "A4", 0.0},
        {"A4 = 442: C5 moves with it", 525.6, {442.0}, "C5", -0.10},
        {"B♭ instrument: A4 sounds, B4 is written",
         440.0,
         {440.0, Transposition::bFlat},
         "B4",
         0.0},
        {"B♭ instrument: concert B♭ is its C", 466.164, {440.0, Transposition::bFlat}, "C5", 0.0},
        {"E♭ instrument", 440.0, {440.0, Transposition::eFlat}, "F♯5", 0.0},
        {"F instrument", 440.0, {440.0, Transposition::f}, "E5", 0.0},
        {"B♭ instrument, A4 = 442", 442.0, {442.0, Transposition::bFlat}, "B4", 0.0},
        {"meantone: A4 stays", 440.0, {440.0, Transposition::concert, meantoneC}, "A4", 0.0},
        {"meantone: its pure E4", 328.977, {440.0, Transposition::concert, meantoneC}, "E4", 0.0},
        {"meantone: an equal E4 is sharp",
         329.628,
         {440.0, Transposition::concert, meantoneC},
         "E4",
         3.42},
        {"meantone: an equal A♭4 is sharp",
         415.305,
         {440.0, Transposition::concert, meantoneC},
         "A♭4",
         17.11},
        // 45 cents above an equal A♭4 lies nearer A4 than meantone's low A♭4.
        {"meantone: the note changes",
         426.29,
         {440.0, Transposition::concert, meantoneC},
         "A4",
         -54.80},
        {"meantone from D: D4 is the reference",
         293.665,
         {440.0, Transposition::concert, meantoneD},
         "D4",
         -3.42},
        {"meantone and B♭ transposition",
         328.977,
         {440.0, Transposition::bFlat, meantoneC},
         "F♯4",
         0.0},
    };
    for (const ReadingCase& c : cases) {
        const NoteReading reading = ReadNote(c.hz, c.tuning);
        EXPECT_EQ(reading.name, c.name) << c.what;
        EXPECT_NEAR(reading.cents, c.cents, 0.02) << c.what;
        // Ties cents to the noteHz of the same reading, far more tightly than the rounded figures
        // in the table allow.
        EXPECT_NEAR(1200.0 * std::log2(c.hz / reading.noteHz), reading.cents, 1e-9) << c.what;
    }
}

TEST(NoteReadingTest, TheWrittenNoteLiesAboveTheSoundingOneByTheTransposition) {
    const Tuning horn{440.0, Transposition::f};
    // NoteFrequency takes the sounding number, so 57 comes back as 57 and is written a fifth, 7
    // semitones, higher.
    const NoteReading reading = ReadNote(NoteFrequency(57, horn), horn);
    EXPECT_EQ(reading.soundingMidi, 57);
    EXPECT_EQ(reading.writtenMidi, 64);
}

TEST(NoteSpellingTest, SpellsAsPlayersReadAndParsesBothSigns) {
    EXPECT_EQ(NoteName(60), "C4");
    EXPECT_EQ(NoteName(61), "C♯4");
    EXPECT_EQ(NoteName(63), "E♭4");
    EXPECT_EQ(NoteName(59), "B3");
    EXPECT_EQ(NoteName(0), "C-1");
    // Octaves round down below 0: plain integer division would leave -1 in the same octave as 0.
    EXPECT_EQ(NoteName(-1), "B-2");
    EXPECT_EQ(ParsePitchClass("Bb"), 10);
    EXPECT_EQ(ParsePitchClass("b♭"), 10);
    EXPECT_EQ(ParsePitchClass("F#"), 6);
    EXPECT_EQ(ParsePitchClass("Cb"), 11);
    EXPECT_EQ(ParsePitchClass("H"), std::nullopt);
    EXPECT_EQ(ParsePitchClass("C##"), std::nullopt);
    EXPECT_EQ(ParsePitchClass(""), std::nullopt);
}

TEST(TranspositionTest, NamesAndParsesTheInstrumentKeys) {
    // Each name must parse back to its own key, so a new entry needs both directions.
    for (const Transposition transposition : kTranspositions) {
        EXPECT_EQ(ParseTransposition(TranspositionName(transposition)), transposition);
    }
    EXPECT_EQ(TranspositionName(Transposition::bFlat), "B♭");
    EXPECT_EQ(ParseTransposition("eb"), Transposition::eFlat);
    EXPECT_EQ(ParseTransposition("A"), std::nullopt);
}

}  // namespace
}  // namespace tuning
