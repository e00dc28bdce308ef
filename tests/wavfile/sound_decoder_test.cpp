// The decoder behind the RIFF walk, on files sox makes: what a cut file, an
// empty one and one too large for the room give.
#include "wavfile/sound_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "sox_tool.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "wavfile/wave_reader.h"

namespace {

using wavfile::DecodeOutcome;
using wavfile::DecodeSound;
using wavfile::RegularFile;
using wavfile::WaveFormat;
using namespace testsupport;
using namespace wavtest;

class SoundDecoder : public testing::Test {
  protected:
    void SetUp() override {
        if (!HaveSox()) {
            GTEST_SKIP() << "sox is not installed";
        }
    }

    // A 440 Hz sine at 8000 Hz in the named file.
    std::string Tone(const std::string& name, const std::string& options = "-c 1",
                     int seconds = 1) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(Sox("-n -r 8000 " + options + " " + path + " synth " + std::to_string(seconds) +
                        " sine 440 vol 0.5"));
        return path;
    }

    ScratchFolder folder;
};

TEST_F(SoundDecoder, CutFilesOpenWithWhatDecodes) {
    for (const std::string name : {"cut.flac", "cut.ogg", "cut.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = Tone(name, "-c 1 -b 16", 20);
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        WaveFormat format;
        const auto read = wavfile::ReadWaveFile(path, format);
        EXPECT_EQ(read.error, wavfile::ReadError::None);
        EXPECT_EQ(format, (WaveFormat{1, 1, 8000, 16000, 2, 16, 0}));
        // Between a quarter and three quarters of the sound's 320000 bytes.
        EXPECT_GT(read.samples.size(), 80000U);
        EXPECT_LT(read.samples.size(), 240000U);
    }
}

// A cut Ogg file does not say how long it is: decoding finds out, and stops
// at the room it was given, leaving the block as it was.
TEST_F(SoundDecoder, ASoundOfUnknownLengthStopsAtTheRoom) {
    const std::string path = Tone("cut.ogg", "-c 1", 20);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const RegularFile file(path);
    std::vector<std::uint8_t> block = {1, 2, 3};
    EXPECT_EQ(DecodeSound(file, block, 50000).outcome, DecodeOutcome::TooLarge);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(DecodeSound(file, block, 1 << 20).outcome, DecodeOutcome::Decoded);
}

TEST_F(SoundDecoder, AFileOfNoSamplesIsNoRead) {
    const std::string path = folder.File("empty.flac");
    ASSERT_TRUE(Sox("-n -r 8000 -c 1 " + path + " trim 0 0"));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(path, format);
    EXPECT_EQ(read.error, wavfile::ReadError::NoSamples);
    EXPECT_TRUE(read.samples.empty());
}

// The length is known from the file's header, so nothing is decoded: the
// block keeps what it held, and gains no room either.
TEST_F(SoundDecoder, ASoundLargerThanTheRoomIsRefusedBeforeDecoding) {
    const RegularFile file(Tone("tone.flac", "-c 2"));
    std::vector<std::uint8_t> block = {1, 2, 3};
    EXPECT_EQ(DecodeSound(file, block, 8000 * 4 - 1).outcome, DecodeOutcome::TooLarge);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(block.capacity(), 3U);
    const auto decoded = DecodeSound(file, block, 8000 * 4);
    EXPECT_EQ(decoded.outcome, DecodeOutcome::Decoded);
    EXPECT_EQ(block.size(), 3U + 8000 * 4);
}

// An MP3 file's length comes from a scan of all its frames, not from its
// headers: a file too large for the room is refused as a FLAC file is.
TEST_F(SoundDecoder, AnMp3LargerThanTheRoomIsRefusedBeforeDecoding) {
    const RegularFile file(Tone("tone.mp3", "-c 2"));
    std::vector<std::uint8_t> decoded;
    ASSERT_EQ(DecodeSound(file, decoded, 1 << 20).outcome, DecodeOutcome::Decoded);
    std::vector<std::uint8_t> block = {1, 2, 3};
    EXPECT_EQ(DecodeSound(file, block, decoded.size() - 1).outcome, DecodeOutcome::TooLarge);
    EXPECT_EQ(block.capacity(), 3U);
    EXPECT_EQ(DecodeSound(file, block, decoded.size()).outcome, DecodeOutcome::Decoded);
}

TEST_F(SoundDecoder, FilesItCannotReadKeepTheWalksMessage) {
    const std::string text = folder.Write("notes.wav", Text("not a sound at all"));
    WaveFormat format;
    EXPECT_EQ(wavfile::ReadWaveFile(text, format).error, wavfile::ReadError::NotWave);
    const RegularFile file(text);
    std::vector<std::uint8_t> block;
    EXPECT_EQ(DecodeSound(file, block, 1000).outcome, DecodeOutcome::NotASound);
}

TEST_F(SoundDecoder, FloatSamplesAreScaledRoundedAndClipped) {
    // Full scale, half of an LSB either way, a value past full scale and NaN.
    const float samples[] = {1.0F,
                             -1.0F,
                             0.5F / 32768,
                             1.5F / 32768,
                             -2.5F / 32768,
                             3.0F,
                             std::numeric_limits<float>::quiet_NaN()};
    Bytes data;
    for (const float sample : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        const Bytes word = Le32(bits);
        data.insert(data.end(), word.begin(), word.end());
    }
    const auto path = folder.Write(
        "float.wav",
        Wave(Join({Chunk("fmt ", FmtFields(3, 1, 8000, 32000, 4, 32)), Chunk("data", data)})));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(path, format);
    ASSERT_EQ(read.error, wavfile::ReadError::None);
    EXPECT_EQ(read.samples, Join({Le16(0x7FFF), Le16(0x8000), Le16(0), Le16(2),
                                  Le16(static_cast<std::uint16_t>(-2)), Le16(0x7FFF), Le16(0)}));
}

TEST_F(SoundDecoder, ADecodedSoundPastTheRoomGivenIsNoPwavedata) {
    const std::string path = Tone("tone.flac", "-c 2");
    WaveFormat format;
    const auto refused = wavfile::ReadWaveFile(path, format, 8000 * 4 - 1);
    EXPECT_EQ(refused.error, wavfile::ReadError::NoRoom);
    EXPECT_TRUE(refused.samples.empty());
    const auto read = wavfile::ReadWaveFile(path, format, 8000 * 4);
    EXPECT_EQ(read.error, wavfile::ReadError::None);
    EXPECT_EQ(read.samples.size(), 8000U * 4);
    EXPECT_EQ(format, (WaveFormat{1, 2, 8000, 32000, 4, 16, 0}));
}

}  // namespace
