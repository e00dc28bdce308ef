/*
 * Checks the path from Scala text to a Temperament: ParseScala or ReadScalaFile gives a scale or
 * an error with a line, and TemperamentOf then accepts the scale or says why not. A scale can
 * parse well and still be refused as a temperament, so the two kinds of error are tested apart.
 * Files add one more failure, that of not being readable.
 */
#include "tuning/scala_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "meantone.h"
#include "support/scratch_folder.h"
#include "tuning/temperament.h"

namespace tuning {
namespace {

TEST(ScalaScaleTest, ReadsCentsRatiosWholeNumbersAndSkipsCommentsAndLabels) {
    // The first line that is no comment is the description, the next the count, then one note a
    // line. A dot makes a value cents; without one it is a ratio, so 3/2 is 701.955 cents and 2 is
    // 2/1, or 1200.
    const ScalaParse parse = ParseScala(
        "! comment\r\n"
        "Three notes\r\n"
        "! another\r\n"
        "  3  notes follow\r\n"
        "  100.5 a label\r\n"
        "\t3/2\r\n"
        "2\r\n");
    ASSERT_TRUE(parse.scale.has_value());
    EXPECT_EQ(parse.scale->description, "Three notes");
    ASSERT_EQ(parse.scale->cents.size(), 3U);
    EXPECT_DOUBLE_EQ(parse.scale->cents[0], 100.5);
    EXPECT_NEAR(parse.scale->cents[1], 701.955, 0.001);
    EXPECT_NEAR(parse.scale->cents[2], 1200.0, 1e-9);
}

TEST(ScalaScaleTest, AnEmptyDescriptionIsADescription) {
    // Were the blank line skipped, 1 would become the description and 2/1 the count.
    const ScalaParse parse = ParseScala("\n1\n2/1\n");
    ASSERT_TRUE(parse.scale.has_value());
    EXPECT_EQ(parse.scale->description, "");
}

struct BrokenCase {
    const char* text;
    ScalaProblem problem;
    // Counted from 1; 0 when the text ends too early, as there is no line to point at.
    int line;
};

TEST(ScalaScaleTest, TellsWhatIsWrongAndWhere) {
    // Bad form and bad value differ: 3/ cannot be read as a ratio, while 3/0 can but has no size
    // in cents.
    const BrokenCase cases[] = {
        {"", ScalaProblem::noCount, 0},
        {"! only a comment\nname\n", ScalaProblem::noCount, 0},
        {"name\ntwelve\n", ScalaProblem::badCount, 2},
        {"name\n-3\n", ScalaProblem::badCount, 2},
        {"name\n99999999999\n", ScalaProblem::badCount, 2},
        {"name\n0\n", ScalaProblem::noNotes, 2},
        {"name\n3\n100.0\n! comment\n", ScalaProblem::missingNote, 0},
        {"name\n2\n100.0\nfive\n", ScalaProblem::badNote, 4},
        {"name\n1\n1.2.3\n", ScalaProblem::badNote, 3},
        {"name\n1\n3/\n", ScalaProblem::badNote, 3},
        {"name\n1\n3/0\n", ScalaProblem::badRatio, 3},
        {"name\n1\n0/1\n", ScalaProblem::badRatio, 3},
        {"name\n1\n-3/2\n", ScalaProblem::badRatio, 3},
    };
    for (const BrokenCase& c : cases) {
        const ScalaParse parse = ParseScala(c.text);
        EXPECT_FALSE(parse.scale.has_value()) << c.text;
        EXPECT_EQ(parse.error.problem, c.problem) << c.text;
        EXPECT_EQ(parse.error.line, c.line) << c.text;
    }
}

TEST(ScalaScaleTest, ReadsAFileAndRefusesWhatIsNoFile) {
    const testsupport::ScratchFolder folder;
    const std::string text = kQuarterCommaMeantone;
    const std::string path = folder.Write("meantone.scl", {text.begin(), text.end()});
    const ScalaParse parse = ReadScalaFile(path);
    ASSERT_TRUE(parse.scale.has_value());
    EXPECT_EQ(parse.scale->cents.size(), 12U);
    EXPECT_EQ(ReadScalaFile(folder.File("missing.scl")).error.problem, ScalaProblem::unreadable);
    // On Linux a folder can be opened as a stream and fails only when read, so it must not pass
    // for an empty file.
    EXPECT_EQ(ReadScalaFile(folder.Path().string()).error.problem, ScalaProblem::unreadable);
    EXPECT_EQ(ReadScalaFile(folder.Write("empty.scl", {})).error.problem, ScalaProblem::noCount);
}

TEST(TemperamentTest, TakesOnlyTwelveNotesRepeatingAtTheOctaveEachNearItsPlace) {
    const auto problemOf = [](const char* text) {
        const ScalaParse parse = ParseScala(text);
        EXPECT_TRUE(parse.scale.has_value()) << text;
        const TemperamentBuild build = TemperamentOf(*parse.scale, 0);
        EXPECT_TRUE(std::holds_alternative<TemperamentError>(build)) << text;
        return std::get<TemperamentError>(build);
    };
    EXPECT_EQ(problemOf("five\n5\n240.\n480.\n720.\n960.\n2/1\n").problem,
              TemperamentProblem::notTwelveNotes);
    const TemperamentError stretched = problemOf(
        "x\n12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n"
        "1203.\n");
    EXPECT_EQ(stretched.problem, TemperamentProblem::notOctave);
    const TemperamentError wild = problemOf(
        "x\n12\n100.\n200.\n300.\n400.\n500.\n600.\n800.\n800.1\n900.\n1000.\n1100.\n"
        "2/1\n");
    EXPECT_EQ(wild.problem, TemperamentProblem::outOfPlace);
    // Counted from 1: the seventh note is at 800, 100 cents from its equal place at 700.
    EXPECT_EQ(wild.note, 7);
}

TEST(TemperamentTest, PutsTheScaleOnItsReferenceNote) {
    const ScalaParse parse = ParseScala(kQuarterCommaMeantone);
    ASSERT_TRUE(parse.scale.has_value());
    const auto fromA = std::get<Temperament>(TemperamentOf(*parse.scale, 9));
    EXPECT_DOUBLE_EQ(fromA.centsFromEqual[9], 0.0);
    // C♯ is pitch class 1, and (1 - 9 + 12) mod 12 = 4, so it takes the fourth note of the file.
    EXPECT_NEAR(fromA.centsFromEqual[1], 386.314 - 400.0, 0.001);  // C♯, a pure third above A
    EXPECT_NEAR(fromA.centsFromEqual[8], 1082.892 - 1100.0, 0.001);
}

}  // namespace
}  // namespace tuning
