/*
 * Exercises AppendWaveFile, which puts a file's samples behind the first part of a buffer and
 * replaces the caller's format with that of the file. The result carries an error text, empty on
 * success, and the number of bytes added.
 */
#include <gtest/gtest.h>

#include <limits>

#include "temp_folder.h"
#include "wave_bytes.h"
#include "wavfile/wave_reader.h"

namespace {

using wavfile::AppendWaveFile;
using wavfile::WaveFormat;
using namespace wavtest;

const WaveFormat kFirst = wavfile::BuildWaveFormat(16, 22050, 1);

TEST(AppendWaveFile, AppendsBytesAndTakesTheSecondFormat) {
    TempFolder folder;
    const Bytes second = {0x80, 0x90, 0xA0};
    const auto path =
        folder.write("8bit.wav", Wave(Join({PcmFmt(1, 11025, 8), Chunk("data", second)})));
    // Bytes behind dataLen are not part of the sound and are overwritten.
    Bytes data = {1, 2, 3, 4, 99, 99};
    WaveFormat format = kFirst;
    const auto appended = AppendWaveFile(path, format, data, 4);
    EXPECT_EQ(appended.error, "");
    // Three bytes are an odd size, so the file also holds a pad byte, which must not be counted as
    // sound.
    EXPECT_EQ(appended.appended, 3U);
    EXPECT_EQ(data, (Bytes{1, 2, 3, 4, 0x80, 0x90, 0xA0}));
    EXPECT_EQ(format, (WaveFormat{1, 1, 11025, 11025, 1, 8, 0}));
}

TEST(AppendWaveFile, TruncatedAndWideFilesAppendWhatIsReallyThere) {
    TempFolder folder;
    // 24-bit mono claiming 600 bytes but holding two frames.
    const Bytes file = Join({Text("RIFF"), Le32(636), Text("WAVE"),
                             Chunk("fmt ", FmtFields(1, 1, 8000, 24000, 3, 24)),
                             ChunkClaiming("data", 600, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66})});
    Bytes data = {7, 7};
    WaveFormat format = kFirst;
    const auto appended = AppendWaveFile(folder.write("cut.wav", file), format, data, 2);
    EXPECT_EQ(appended.error, "");
    // Each three-byte sample loses its lowest byte, which comes first: 11 22 33 becomes 22 33. Six
    // bytes in the file therefore add four.
    EXPECT_EQ(appended.appended, 4U);
    EXPECT_EQ(data, (Bytes{7, 7, 0x22, 0x33, 0x55, 0x66}));
    // The format describes the narrowed samples: 2 bytes per frame and 8000 * 2 = 16000 bytes a
    // second, not the 24000 in the file.
    EXPECT_EQ(format, (WaveFormat{1, 1, 8000, 16000, 2, 16, 0}));
}

TEST(AppendWaveFile, FailuresKeepOnlyTheFirstSound) {
    TempFolder folder;
    // The cases fail one step later each time: at the file, at the data chunk, and at the bytes
    // inside it.
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {folder.file("absent.wav"), "No File"},
        {folder.write("nodata.wav", Wave(PcmFmt(2, 8000, 16))), "No data"},
        {folder.write("empty.wav", Wave(Join({PcmFmt(1, 8000, 16), Chunk("data", {})}))),
         "No read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Bytes data = {1, 2, 3, 4, 5};
        WaveFormat format = kFirst;
        const auto appended = AppendWaveFile(c.path, format, data, 4);
        EXPECT_EQ(appended.error, c.error);
        EXPECT_EQ(appended.appended, 0U);
        // The fifth byte lies past the given length of 4, so its fate is left open.
        EXPECT_EQ(Bytes(data.begin(), data.begin() + 4), (Bytes{1, 2, 3, 4}));
    }
}

TEST(AppendWaveFile, ALengthBeyond32BitsCannotGrow) {
    TempFolder folder;
    const auto path =
        folder.write("small.wav", Wave(Join({PcmFmt(1, 8000, 8), Chunk("data", {1, 2, 3})})));
    Bytes data;
    WaveFormat format = kFirst;
    // The length is 2^32 - 3, and three more bytes make 2^32, one more than 32 bits can hold. The
    // buffer is really empty, so the refusal must come before the old bytes are touched.
    const auto appended =
        AppendWaveFile(path, format, data, std::numeric_limits<std::uint32_t>::max() - 2);
    EXPECT_EQ(appended.error, "No mypwavedata");
    EXPECT_TRUE(data.empty());
}

}  // namespace
