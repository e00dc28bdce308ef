// Compressed files that claim less than they hold, made by sox, lame and
// opusenc as people get them: a VBR MP3 without a length header (a stream
// capture), files joined with cat, an Ogg file whose last page gives too
// early an end. Each is read to the end of its stream.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ogg_pages.h"
#include "sox_tool.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "wavfile/regular_file.h"
#include "wavfile/sound_decoder.h"
#include "wavfile/wave_reader.h"

namespace {

using testsupport::ScratchFolder;
using wavfile::WaveFormat;
using namespace wavtest;

// True only when the command exits with status zero. A program that isn't installed makes the
// shell return a nonzero status, so this also serves to probe for tools. The redirection is added
// at the end of the text, so a command passed here can't send its own output to a file.
bool Shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool HaveTools() {
    return HaveSox() && Shell("lame --version") && Shell("opusenc --version");
}

// `seconds` of a tone at the rate, in a WAV file of the folder.
std::string ToneWave(const ScratchFolder& folder, const std::string& name, int seconds,
                     int frequency, int rate = 44100) {
    const std::string path = folder.File(name + ".wav");
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. On failure the path is still returned, and the caller has to check for the
    // recorded failure.
    EXPECT_TRUE(Sox("-n -r " + std::to_string(rate) + " -c 1 -b 16 " + path + " synth " +
                    std::to_string(seconds) + " sine " + std::to_string(frequency) + " vol 0.5"));
    return path;
}

// The ending of `name` picks the encoder. Anything but .mp3 and .opus, such as .ogg, goes to sox,
// which takes the output format from the file name.
std::string Encoded(const ScratchFolder& folder, const std::string& wave, const std::string& name) {
    const std::string path = folder.File(name);
    if (name.ends_with(".mp3")) {
        EXPECT_TRUE(Shell("lame --quiet '" + wave + "' '" + path + "'"));
    } else if (name.ends_with(".opus")) {
        EXPECT_TRUE(Shell("opusenc --quiet '" + wave + "' '" + path + "'"));
    } else {
        EXPECT_TRUE(Sox(wave + " " + path));
    }
    return path;
}

std::string Joined(const ScratchFolder& folder, const std::string& first, const std::string& second,
                   const std::string& name) {
    const std::string path = folder.File(name);
    // Calls std::system directly: Shell would append a second output redirection, which overrides
    // the first and leaves the joined file empty.
    EXPECT_EQ(std::system(("cat '" + first + "' '" + second + "' > '" + path + "'").c_str()), 0);
    return path;
}

// `make` runs inside the test body, not when the cases are registered, so no tool is called before
// SetUp has checked for it. PrintTo lets the test framework show the name of a failing case.
struct StreamCase {
    const char* name;
    friend void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }
    std::function<std::string(const ScratchFolder&)> make;
    double seconds;  // what sox made
};

// Quiet at first and loud later, so that its first frames' bit rate says
// nothing about the length.
std::string VbrMp3WithoutLengthHeader(const ScratchFolder& folder) {
    const std::string quiet = folder.File("quiet.wav");
    const std::string loud = folder.File("loud.wav");
    const std::string both = folder.File("both.wav");
    const std::string path = folder.File("capture.mp3");
    EXPECT_TRUE(Sox("-n -r 44100 -c 1 -b 16 " + quiet + " synth 20 sine 440 vol 0.01"));
    EXPECT_TRUE(Sox("-n -r 44100 -c 1 -b 16 " + loud + " synth 40 whitenoise vol 0.5"));
    EXPECT_TRUE(Sox(quiet + " " + loud + " " + both));
    // -V2 asks for a variable bit rate and -t leaves out the info frame that would hold the
    // length. The expected 60 seconds are the 20 quiet plus the 40 loud ones.
    EXPECT_TRUE(Shell("lame --quiet -V2 -t '" + both + "' '" + path + "'"));
    return path;
}

// The lengths differ so that the result tells what was read: 30 seconds for both files, 10 if
// reading stops where the first ends.
std::string JoinedFiles(const ScratchFolder& folder, const std::string& extension) {
    return Joined(folder, Encoded(folder, ToneWave(folder, "ten", 10, 440), "ten" + extension),
                  Encoded(folder, ToneWave(folder, "twenty", 20, 660), "twenty" + extension),
                  "joined" + extension);
}

std::string EndingEarly(const ScratchFolder& folder, const std::string& extension) {
    const std::string path =
        Encoded(folder, ToneWave(folder, "tone", 30, 440, 22050), "tone" + extension);
    // Changes the encoded file in place. The audio stays, so the expected length is still the full
    // 30 seconds.
    LowerLastGranule(path, 0.3);
    return path;
}

// How long the sound read from a file is.
double Seconds(const wavfile::WaveRead& read, const WaveFormat& format) {
    // `format` must already be filled in by the read. At 88200 bytes a second, for example,
    // 2646000 bytes give 30 seconds.
    return static_cast<double>(read.samples.size()) / static_cast<double>(format.nAvgBytesPerSec);
}

class WholeStream : public testing::TestWithParam<StreamCase> {
  protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!HaveTools()) {
            GTEST_SKIP() << "sox, lame and opusenc are needed";
        }
    }
    ScratchFolder folder;
};

TEST_P(WholeStream, IsReadToItsEnd) {
    const std::string path = GetParam().make(folder);
    // The makers record failures without stopping, so a broken input ends the test here instead of
    // showing up as a reader error.
    ASSERT_FALSE(HasFailure());
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(path, format);
    ASSERT_EQ(read.error, wavfile::ReadError::None);
    EXPECT_FALSE(read.lostPart);
    // The tolerance leaves room for the padding that lossy encoders add; a 30 second case passes
    // from 29.9 to 30.1.
    EXPECT_NEAR(Seconds(read, format), GetParam().seconds, 0.1);
}

// The last argument names the tests, so each case name must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Files, WholeStream,
    testing::Values(
        StreamCase{"VbrMp3WithoutLengthHeader", VbrMp3WithoutLengthHeader, 60},
        StreamCase{"JoinedMp3s", [](const auto& f) { return JoinedFiles(f, ".mp3"); }, 30},
        StreamCase{"JoinedOggVorbis", [](const auto& f) { return JoinedFiles(f, ".ogg"); }, 30},
        StreamCase{"JoinedOpus", [](const auto& f) { return JoinedFiles(f, ".opus"); }, 30},
        StreamCase{"OggVorbisEndingEarly", [](const auto& f) { return EndingEarly(f, ".ogg"); },
                   30},
        StreamCase{"OpusEndingEarly", [](const auto& f) { return EndingEarly(f, ".opus"); }, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage in the middle of a file: what decodes on both sides of it is read,
// and the read says that part was lost.
TEST(PartlyReadStream, DamageInTheMiddleIsSkippedAndTold) {
    if (!HaveTools()) {
        GTEST_SKIP() << "sox, lame and opusenc are needed";
    }
    ScratchFolder folder;
    for (const std::string extension : {".ogg", ".opus"}) {
        SCOPED_TRACE(extension);
        const std::string path =
            Encoded(folder, ToneWave(folder, "tone", 30, 440, 22050), "tone" + extension);
        testsupport::Bytes bytes = testsupport::ReadFile(path);
        // Zeroes 1000 bytes from the midpoint on. The size stays the same, so the stream headers
        // at the front and everything after the gap keep their places.
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2),
                  bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2 + 1000), 0);
        testsupport::WriteFile(path, bytes);

        WaveFormat format;
        const auto read = wavfile::ReadWaveFile(path, format);
        ASSERT_EQ(read.error, wavfile::ReadError::None);
        EXPECT_TRUE(read.lostPart);
        // Stopping at the damage would give about 15 seconds, so more than 20 shows that reading
        // went on behind it. Less than 30 shows that the lost stretch is missing from the result.
        EXPECT_GT(Seconds(read, format), 20);
        EXPECT_LT(Seconds(read, format), 30);
    }
}

TEST(PartlyReadStream, ACutFlacFileIsToldAsReadInPart) {
    if (!HaveSox()) {
        GTEST_SKIP() << "sox is not installed";
    }
    ScratchFolder folder;
    const std::string path = folder.File("cut.flac");
    ASSERT_TRUE(Sox("-n -r 8000 -c 1 -b 16 " + path + " synth 20 sine 440"));
    // Only the tail goes. The header at the front still tells of 160000 samples, 8000 a second for
    // 20 seconds, more than the remaining half can supply.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(path, format);
    ASSERT_EQ(read.error, wavfile::ReadError::None);
    EXPECT_TRUE(read.lostPart);

    // The same sound uncut, as a control: without it, a reader that reported every FLAC file as
    // partly lost would pass.
    const std::string whole = folder.File("whole.flac");
    ASSERT_TRUE(Sox("-n -r 8000 -c 1 -b 16 " + whole + " synth 20 sine 440"));
    EXPECT_FALSE(wavfile::ReadWaveFile(whole, format).lostPart);
}

}  // namespace
