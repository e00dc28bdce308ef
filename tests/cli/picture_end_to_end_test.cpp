// quenmora-cli plot and frame as a user meets them: pictures of sox-made
// files, and every wrong use told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/small_disk.h"
#include "support/wave_bytes.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// xmllint comes with the test tools.
bool WellFormed(const std::string& svg) {
    // True only if xmllint runs and accepts the file; the shell's status for a missing program
    // counts as not well formed too. The quotes keep a path with spaces in one piece.
    return std::system(("xmllint --noout '" + svg + "'").c_str()) == 0;
}

#ifdef QUENMORA_PNG
// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    // Puts four bytes together with the highest first, as PNG stores numbers: 00 00 02 80 gives
    // 640. Going through unsigned char keeps a byte of 0x80 or more from spreading its sign over
    // the higher bits.
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    EXPECT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // The size is tested again because a failed EXPECT_GE does not stop the function. Width and
    // height sit at 16 and 20, after the 8 bytes of signature and the length and type of the IHDR
    // chunk.
    return bytes.size() >= 24 ? std::pair{word(16), word(20)} : std::pair{0u, 0u};
}
#endif

class PictureCommandTest : public ::testing::Test {
  protected:
    // Two seconds of 16-bit mono at 22050 Hz: 44100 samples or 88200 bytes, the figures behind the
    // offsets used in the tests below.
    void SetUp() override {
        Sox({"-V1", "-r", "22050", "-b", "16", "-c", "1", "-n", sound, "synth", "2", "sine",
             "220-440", "vol", "0.5"});
    }

    // Must stay declared before sound, whose initialiser asks this folder for its path.
    ScratchFolder folder;
    const std::string sound = folder.File("gliss.wav");
};

TEST_F(PictureCommandTest, PlotWritesWellFormedSvgAndPngOfTheAskedSize) {
    const std::string svg = folder.File("gliss.svg");
    const CliRun vector = RunCli({"plot", sound, "-o", svg});
    ASSERT_EQ(vector.status, 0) << vector.err;
    EXPECT_THAT(vector.out, IsEmpty());
    EXPECT_THAT(
        ReadText(svg),
        HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\""));
    EXPECT_TRUE(WellFormed(svg));

    // Mixes the ways to write options: a value after a space and after an equals sign, the long
    // --output, and options on both sides of the file.
    const std::string png = folder.File("gliss.png");
    const CliRun raster = RunCli(
        {"plot", "--width", "640", "--height=300", "--frame", "1024", sound, "--output", png});
#ifdef QUENMORA_PNG
    ASSERT_EQ(raster.status, 0) << raster.err;
    EXPECT_THAT(raster.err, IsEmpty());
    EXPECT_EQ(PngSize(ReadText(png)), std::pair(640u, 300u));
#else
    // Status 1 and not 2: the command line is right, but this build cannot carry it out.
    EXPECT_EQ(raster.status, 1);
    EXPECT_THAT(raster.err, HasSubstr("this build writes no PNG pictures; write an .svg instead"));
#endif
}

TEST_F(PictureCommandTest, FrameWritesBothViewsAndTheReadout) {
    const std::string svg = folder.File("frame.svg");
    // The offset counts bytes, so 22050 is sample 11025, half a second into the glide.
    const CliRun run = RunCli({"frame", "--offset", "22050", sound, "-o", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadText(svg);
    // The two views are separate elements of one width and are looked for one by one. The PNG
    // below is 333 high: 174 and 127 for the views and 32 more.
    EXPECT_THAT(text, HasSubstr("width=\"561\" height=\"174\""));
    EXPECT_THAT(text, HasSubstr("width=\"561\" height=\"127\""));
    EXPECT_THAT(text, HasSubstr(" Hz</text>"));
    EXPECT_TRUE(WellFormed(svg));
#ifdef QUENMORA_PNG
    const std::string png = folder.File("frame.png");
    ASSERT_EQ(RunCli({"frame", "--offset", "0", sound, "-o", png}).status, 0);
    EXPECT_EQ(PngSize(ReadText(png)), std::pair(561u, 333u));
#endif
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from case to case. The message is the text expected right after the program's
// name.
struct WrongUse {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// Lets GoogleTest show a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const WrongUse& c) {
    return out << c.name;
}

class WrongPictureUseTest : public ::testing::TestWithParam<WrongUse> {};

// The files named in the cases are not created here. Status 2, where a missing input gives 1,
// shows that the arguments are judged before a file is opened.
TEST_P(WrongPictureUseTest, IsToldWithStatusTwo) {
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(run.err, StartsWith(std::string("quenmora-cli: ") + GetParam().message));
    // The first argument has to be the command, since the hint is expected to point to the help of
    // that command and not to the general one.
    EXPECT_THAT(run.err,
                HasSubstr("Try 'quenmora-cli " + GetParam().arguments.front() + " --help'"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongPictureUseTest,
    ::testing::Values(
        WrongUse{"no_output", {"plot", "a.wav"}, "missing option '-o OUT.svg' or '-o OUT.png'"},
        WrongUse{"other_picture",
                 {"plot", "a.wav", "-o", "a.jpg"},
                 "output file 'a.jpg' must end in .svg or .png"},
        WrongUse{"no_file", {"plot", "-o", "a.svg"}, "missing file operand"},
        WrongUse{"two_files",
                 {"frame", "--offset", "0", "a.wav", "b.wav", "-o", "a.svg"},
                 "extra operand 'b.wav'"},
        WrongUse{"narrow",
                 {"plot", "--width", "10", "a.wav", "-o", "a.svg"},
                 "invalid value '10' for --width"},
        WrongUse{"frame_size",
                 {"plot", "--frame", "300", "a.wav", "-o", "a.svg"},
                 "invalid value '300' for --frame"},
        WrongUse{"no_offset", {"frame", "a.wav", "-o", "a.png"}, "missing option '--offset'"},
        WrongUse{"negative_offset",
                 {"frame", "--offset", "-4", "a.wav", "-o", "a.png"},
                 "invalid value '-4' for --offset"}),
    [](const ::testing::TestParamInfo<WrongUse>& info) { return std::string(info.param.name); });

TEST_F(PictureCommandTest, FilesThatCannotBeDrawnEndWithStatusOne) {
    const std::string out = folder.File("out.svg");
    const CliRun missing = RunCli({"plot", folder.File("none.wav"), "-o", out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, StartsWith("quenmora-cli: " + folder.File("none.wav") + ": "));

    // The offset equals the size of the sound data. The last full frame starts 2048 samples of 2
    // bytes earlier, at 88200 - 4096 = 84104, the byte the message gives.
    const CliRun beyond = RunCli({"frame", "--offset", "88200", sound, "-o", out});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_THAT(
        beyond.err,
        HasSubstr("offset 88200 lies beyond the last full frame, which starts at byte 84104"));

    // The parent folders do not exist, and the command is not expected to make them.
    const CliRun unwritable = RunCli({"plot", sound, "-o", folder.File("no/such/folder.svg")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_THAT(unwritable.err, HasSubstr("cannot write the picture"));
}

// A picture that does not fit the disk fails with the system's reason, and
// the picture it was to replace stays byte for byte; so does a picture whose
// new one is refused for its kind.
TEST_F(PictureCommandTest, AFullDiskIsToldAndLeavesTheOldPictureAsItWas) {
    std::string why;
    // On failure the reason lands in why and the test is skipped, so a system that does not let
    // the test mount a disk does not fail it.
    const auto disk = testsupport::SmallDisk::Mount("64k", why);
    if (!disk) {
        GTEST_SKIP() << why;
    }
    // Deliberately no picture at all, so that even a partly written new one would differ from it.
    const testsupport::Bytes old(3000, 'o');
    std::vector<std::string> pictures = {"plot.svg", "frame.svg"};
#ifdef QUENMORA_PNG
    pictures.insert(pictures.end(), {"plot.png", "frame.png"});
#endif
    for (const std::string& name : pictures) {
        disk->Write(name, old);
    }
    // Comes after the old pictures are in place, so that they fit and just 2048 bytes remain, too
    // few for a new picture to be written beside the old one.
    disk->LeaveFree(2048);
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        const std::string output = disk->File(name);
        // The command is chosen by the start of the file name, so a name added to the list must
        // begin with the command meant to draw it.
        const CliRun run = name.starts_with("plot")
                               ? RunCli({"plot", sound, "-o", output})
                               : RunCli({"frame", "--offset", "0", sound, "-o", output});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("cannot write the picture: No space left on device"));
        EXPECT_EQ(testsupport::ReadFile(output), old);
    }
    // The filler is what takes up the space on the disk. Beyond it and the old pictures nothing
    // may remain, so a half-written temporary file left behind would fail here.
    pictures.push_back(".filler");
    EXPECT_THAT(disk->Names(), ::testing::UnorderedElementsAreArray(pictures));
}

TEST_F(PictureCommandTest, AFifoIsRefusedBeforeAnythingIsDrawn) {
    const std::string fifo = folder.File("pipe.svg");
    // Nothing reads from this FIFO, and opening one for writing normally waits for a reader. A
    // command that opened it before looking at its kind would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held as a std::string so that the comparison with "plot" below is by content and not by
    // address.
    for (const std::string command : {"plot", "frame"}) {
        SCOPED_TRACE(command);
        const CliRun run = command == "plot"
                               ? RunCli({"plot", sound, "-o", fifo})
                               : RunCli({"frame", "--offset", "0", sound, "-o", fifo});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "quenmora-cli: " + fifo +
                               ": is a FIFO, a device or a socket; a picture is written to a "
                               "file only\n");
    }
}

TEST(PictureHelpTest, EachCommandHasItsHelp) {
    for (const char* command : {"plot", "frame"}) {
        const CliRun run = RunCli({command, "--help"});
        // Help that was asked for is a success and goes to standard output, whereas the hint after
        // a wrong use goes to the error stream.
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.out, StartsWith(std::string("Usage: quenmora-cli ") + command));
    }
    EXPECT_THAT(RunCli({"--help"}).out, HasSubstr("  plot "));
}

}  // namespace
