/*
 * Drives ReadWaveFile over small RIFF files built byte by byte. One table holds files that must
 * fail with a given error and no samples, another holds layouts that must yield exact samples and
 * an exact format. Single tests cover paths, short fmt chunks, size limits and long chunk walks.
 * The format argument goes in holding Previous() and comes out changed or not, which lets a test
 * tell fields taken from the file from fields left alone.
 */
#include "wavfile/wave_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/scratch_folder.h"
#include "support/wave_bytes.h"

namespace {

using wavfile::ReadError;
using wavfile::ReadWaveFile;
using wavfile::WaveFormat;
using namespace testsupport;

// The format a workspace holds before a file is read over it.
WaveFormat Previous() {
    // No file in these tests has the sample rate 22050, so a format that still shows it was not
    // filled from the file.
    return wavfile::BuildWaveFormat(16, 22050, 1);
}

// Eight bytes are an even size, so Chunk adds no pad byte, and they make whole frames for both the
// 8-bit mono and the 16-bit stereo formats.
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

struct FailureCase {
    const char* name;
    // gtest finds this overload by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
    Bytes file;
    ReadError error;
};

class ReadFailure : public testing::TestWithParam<FailureCase> {};

// The format is not checked here because its content depends on how far the read got; tests of
// their own cover that.
TEST_P(ReadFailure, ReportsItsMessageAndNoSamples) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    const auto read = ReadWaveFile(folder.Write("case.wav", GetParam().file), format);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_TRUE(read.samples.empty());
}

// The cases follow the path of a read: the form, the fmt chunk, its tag, the data chunk, then the
// samples. DataBeforeFmt shows that the search for data goes forward from fmt and does not turn
// back. In DataOutsideForm the declared 28 bytes are 4 for WAVE and 24 for the fmt chunk (8 of
// header, 16 of fields), so the form ends right before data. EmptyData and DataHeaderAtEndOfFile
// share one error: a declared size of 0 and a declared 1000 with nothing behind it both leave no
// samples.
INSTANTIATE_TEST_SUITE_P(
    HandMadeFiles, ReadFailure,
    testing::Values(
        FailureCase{"EmptyFile", {}, ReadError::NotWave},
        FailureCase{"OtherForm", Form("AVI ", Join({PcmFmt(1, 8000, 8), Chunk("data", kSamples)})),
                    ReadError::NotWave},
        FailureCase{"BigEndianRiff", Join({Text("RIFX"), Le32(4), Text("WAVE")}),
                    ReadError::NotWave},
        FailureCase{"FormCutShort", Join({Text("RIFF"), Le32(4), Text("WA")}), ReadError::NotWave},
        FailureCase{"NoFmt", Wave(Chunk("data", kSamples)), ReadError::NoFmt},
        // The fmt chunk lies behind the end the form declares.
        FailureCase{"FmtOutsideForm",
                    Join({ChunkClaiming("RIFF", 4, Text("WAVE")), PcmFmt(1, 8000, 8)}),
                    ReadError::NoFmt},
        FailureCase{
            "FmtCutShort",
            Join({Text("RIFF"), Le32(100), Text("WAVE"), ChunkClaiming("fmt ", 16, Bytes(10))}),
            ReadError::ShortFmt},
        // A tag that neither the walk nor the decoder knows.
        FailureCase{"UnknownTag",
                    Wave(Join({Chunk("fmt ", FmtFields(0x4321, 1, 8000, 32000, 4, 32)),
                               Chunk("data", kSamples)})),
                    ReadError::NotPcm},
        FailureCase{"ExtensibleTag",
                    Wave(Join({Chunk("fmt ", Join({FmtFields(65534, 2, 44100, 264600, 6, 24),
                                                   Le16(22), Bytes(22)})),
                               Chunk("data", kSamples)})),
                    ReadError::NotPcm},
        FailureCase{"NoData", Wave(PcmFmt(1, 8000, 8)), ReadError::NoData},
        FailureCase{"DataBeforeFmt", Wave(Join({Chunk("data", kSamples), PcmFmt(1, 8000, 8)})),
                    ReadError::NoData},
        // A size of 0xFFFFFFFF must end the search, not wrap it back to the start.
        FailureCase{"HugeChunkBeforeData",
                    Join({Text("RIFF"), Le32(0xFFFFFFFF), Text("WAVE"), PcmFmt(1, 8000, 8),
                          ChunkClaiming("junk", 0xFFFFFFFF, Bytes(4)), Chunk("data", kSamples)}),
                    ReadError::NoData},
        FailureCase{"DataOutsideForm",
                    Join({ChunkClaiming("RIFF", 28, Join({Text("WAVE"), PcmFmt(1, 8000, 8)})),
                          Chunk("data", kSamples)}),
                    ReadError::NoData},
        FailureCase{"EmptyData", Wave(Join({PcmFmt(1, 8000, 8), Chunk("data", {})})),
                    ReadError::NoSamples},
        FailureCase{"DataHeaderAtEndOfFile",
                    Join({Text("RIFF"), Le32(1000), Text("WAVE"), PcmFmt(1, 8000, 8),
                          ChunkClaiming("data", 1000, {})}),
                    ReadError::NoSamples}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWaveFile, MissingFileDirectoryAndOverlongNameAreNoFile) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    EXPECT_EQ(ReadWaveFile(folder.File("absent.wav"), format).error, ReadError::NoFile);
    EXPECT_EQ(ReadWaveFile(folder.Path(), format).error, ReadError::NoFile);
    // A single name is limited to 255 bytes on the usual file systems, so 300 letters cannot be
    // opened even in an existing folder.
    EXPECT_EQ(ReadWaveFile(folder.File(std::string(300, 'n')), format).error, ReadError::NoFile);
    EXPECT_EQ(ReadWaveFile("", format).error, ReadError::NoFile);
    // None of the four attempts reached a fmt chunk, so the caller's format must be as it was.
    EXPECT_EQ(format, Previous());
}

// The limit on one name is not a limit on the path. Three nested folders of 100 letters and the
// file name make 3 * 101 + 8 = 311 characters below the scratch folder, while each part stays
// short enough.
TEST(ReadWaveFile, TakesNamesLongerThan255Characters) {
    ScratchFolder folder;
    std::string name;
    for (const char letter : {'a', 'b', 'c'}) {
        name += std::string(100, letter) + "/";
        // `name` grows with each pass, so each folder is made inside the one before;
        // create_directory makes one level at a time.
        std::filesystem::create_directory(folder.File(name));
    }
    name += "take.wav";
    const std::string path =
        folder.Write(name, Wave(Join({PcmFmt(1, 8000, 8), Chunk("data", kSamples)})));
    // Guards the premise of the test: with a shorter path it would pass without proving anything.
    ASSERT_GT(path.size(), 300U);
    WaveFormat format = Previous();
    const auto read = ReadWaveFile(path, format);
    EXPECT_EQ(read.error, ReadError::None);
    EXPECT_EQ(read.samples, kSamples);
}

// The fields go into the caller's format before the tag is judged, so a caller that wants its old
// format after an error must keep a copy.
TEST(ReadWaveFile, RejectedTagLeavesTheFilesFieldsInTheFormat) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    const Bytes file = Wave(
        Join({Chunk("fmt ", FmtFields(0x4321, 2, 48000, 384000, 8, 32)), Chunk("data", kSamples)}));
    // The cast drops the result on purpose; the error for this tag is checked by the UnknownTag
    // case.
    static_cast<void>(ReadWaveFile(folder.Write("unknown.wav", file), format));
    EXPECT_EQ(format.wFormatTag, 0x4321);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 48000U);
    EXPECT_EQ(format.wBitsPerSample, 32);
}

TEST(ReadWaveFile, MissingDataAfterAcceptedFmtLeavesTheFilesFields) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    static_cast<void>(ReadWaveFile(folder.Write("nodata.wav", Wave(PcmFmt(2, 11025, 8))), format));
    // The byte rate is 11025 * 2 = 22050, with both channels counted. BuildWaveFormat would give
    // 11025 here, so the value can only be the one stored in the file.
    EXPECT_EQ(format, (WaveFormat{1, 2, 11025, 22050, 2, 8, 0}));
}

struct LayoutCase {
    const char* name;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
    Bytes file;
    WaveFormat format;
    Bytes samples;
};

class ReadLayout : public testing::TestWithParam<LayoutCase> {};

// Format and samples are checked together, because a walk that lands on a wrong offset can still
// get one of them right.
TEST_P(ReadLayout, FindsTheSamplesAndFormat) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    const auto read = ReadWaveFile(folder.Write("case.wav", GetParam().file), format);
    EXPECT_EQ(read.error, ReadError::None);
    EXPECT_EQ(read.samples, GetParam().samples);
    EXPECT_EQ(format, GetParam().format);
}

// These are the stored bytes of the format in kStereo, without cbSize: 2 channels of 2 bytes make
// a frame of 4, and 44100 * 4 = 176400. Change both together.
const Bytes kStereoFields = FmtFields(1, 2, 44100, 176400, 4, 16);
const WaveFormat kStereo{1, 2, 44100, 176400, 4, 16, 0};
// The odd length makes a pad byte show up if it is taken for sound.
const Bytes kOdd = {0x80, 0x81, 0x82, 0x83, 0x84};

// ChunksBeforeRiff puts a padded junk chunk and a form of another type first, so the reader must
// step over both to reach the WAVE form. In ListBetween the three letters of ICMT bring a pad byte
// of their own inside the LIST chunk. TruncatedData declares the size that the whole form would
// have: 4 + 24 + 8 + 1000 = 1036. StreamedSizes has the largest size in both headers, and the
// sound then runs to the end of the file.
INSTANTIATE_TEST_SUITE_P(
    HandMadeFiles, ReadLayout,
    testing::Values(
        LayoutCase{"Fmt16", Wave(Join({Chunk("fmt ", kStereoFields), Chunk("data", kSamples)})),
                   kStereo, kSamples},
        // cbSize (and anything behind it) is never read: the 0x5555 stays out.
        LayoutCase{"Fmt18",
                   Wave(Join({Chunk("fmt ", Join({kStereoFields, Le16(0x5555)})),
                              Chunk("data", kSamples)})),
                   kStereo, kSamples},
        LayoutCase{"Fmt40",
                   Wave(Join({Chunk("fmt ", Join({kStereoFields, Le16(22), Bytes(22, 7)})),
                              Chunk("data", kSamples)})),
                   kStereo, kSamples},
        // An odd-sized fmt chunk is followed by its pad byte.
        LayoutCase{
            "OddFmt",
            Wave(Join({Chunk("fmt ", Join({kStereoFields, Bytes{9}})), Chunk("data", kSamples)})),
            kStereo, kSamples},
        LayoutCase{"ListBetween",
                   Wave(Join({Chunk("fmt ", kStereoFields),
                              Chunk("LIST", Join({Text("INFO"), Chunk("ICMT", Text("odd"))})),
                              Chunk("data", kSamples)})),
                   kStereo, kSamples},
        LayoutCase{"ChunksBeforeRiff",
                   Join({Chunk("junk", Bytes(3)), Form("AVI ", {}),
                         Wave(Join({Chunk("fmt ", kStereoFields), Chunk("data", kSamples)}))}),
                   kStereo, kSamples},
        LayoutCase{"OddDataWithPad",
                   Wave(Join({PcmFmt(1, 8000, 8), Chunk("data", kOdd), Chunk("junk", Bytes(2))})),
                   WaveFormat{1, 1, 8000, 8000, 1, 8, 0}, kOdd},
        // Only the bytes really present are taken, never the claimed 1000.
        LayoutCase{"TruncatedData",
                   Join({Text("RIFF"), Le32(1036), Text("WAVE"), PcmFmt(1, 8000, 8),
                         ChunkClaiming("data", 1000, kOdd)}),
                   WaveFormat{1, 1, 8000, 8000, 1, 8, 0}, kOdd},
        LayoutCase{"StreamedSizes",
                   Join({Text("RIFF"), Le32(0xFFFFFFFF), Text("WAVE"), PcmFmt(1, 8000, 8),
                         ChunkClaiming("data", 0xFFFFFFFF, kOdd)}),
                   WaveFormat{1, 1, 8000, 8000, 1, 8, 0}, kOdd}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWaveFile, ShortFmtKeepsTheFieldsItDoesNotReach) {
    ScratchFolder folder;
    WaveFormat format = Previous();
    // 14 bytes reach nBlockAlign; wBitsPerSample keeps the previous 16.
    Bytes fields = FmtFields(1, 1, 8000, 8000, 1, 8);
    fields.resize(14);
    auto read = ReadWaveFile(
        folder.Write("short.wav", Wave(Join({Chunk("fmt ", fields), Chunk("data", kSamples)}))),
        format);
    EXPECT_EQ(read.error, ReadError::None);
    EXPECT_EQ(format, (WaveFormat{1, 1, 8000, 8000, 1, 16, 0}));

    // A fmt chunk without any bytes is accepted as well. The tag that is then judged is the 1 from
    // Previous(), so the samples are read under the old format.
    format = Previous();
    read = ReadWaveFile(
        folder.Write("empty.wav", Wave(Join({Chunk("fmt ", {}), Chunk("data", kSamples)}))),
        format);
    EXPECT_EQ(read.error, ReadError::None);
    EXPECT_EQ(format, Previous());
    EXPECT_EQ(read.samples, kSamples);
}

// A FIFO without a writer would block an ordinary open for ever.
TEST(ReadWaveFile, AFifoIsNoFileAtOnce) {
    ScratchFolder folder;
    const std::string fifo = folder.File("fifo.wav");
    // Mode 0600 lets the owner read it, so the refusal comes from the kind of file and not from
    // its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WaveFormat format = Previous();
    EXPECT_EQ(ReadWaveFile(fifo, format).error, ReadError::NoFile);
    EXPECT_EQ(format, Previous());
}

// A sparse file: the size is refused from the chunk header alone, before a
// byte of the 3 GiB is read or a block allocated for it.
TEST(ReadWaveFile, ASoundPast2GbIsRefusedBeforeItIsRead) {
    ScratchFolder folder;
    // This is above 2^31 but still fits the 32-bit size field, also with the 36 bytes that the
    // form adds: 4 for WAVE, 24 for fmt and 8 for the data header.
    constexpr std::uint32_t kDataBytes = 0xC0000000;
    const std::string path = folder.Write(
        "huge.wav", Join({Text("RIFF"), Le32(kDataBytes + 36), Text("WAVE"), PcmFmt(1, 44100, 16),
                          ChunkClaiming("data", kDataBytes, {})}));
    // The file must really be this long: 12 + 24 + 8 = 44 bytes of headers, then the sound. The
    // reader goes by the bytes present, so without this step the file would end at the data header
    // and count as having no samples.
    std::filesystem::resize_file(path, std::uint64_t{kDataBytes} + 44);
    WaveFormat format = Previous();
    const auto read = ReadWaveFile(path, format);
    EXPECT_EQ(read.error, ReadError::NoRoom);
    // The capacity is checked, not just the size, because a block that was reserved and never
    // filled would still leave the size at 0.
    EXPECT_EQ(read.samples.capacity(), 0U);
}

// An append leaves the reader only the room the current sound does not take.
TEST(ReadWaveFile, ASoundPastTheRoomGivenIsRefused) {
    ScratchFolder folder;
    const std::string path =
        folder.Write("eight.wav", Wave(Join({PcmFmt(1, 8000, 8), Chunk("data", kSamples)})));
    WaveFormat format = Previous();
    // The room is an inclusive limit: eight bytes are refused with room for seven and accepted
    // with room for eight.
    EXPECT_EQ(ReadWaveFile(path, format, kSamples.size() - 1).error, ReadError::NoRoom);
    EXPECT_EQ(ReadWaveFile(path, format, kSamples.size()).samples, kSamples);
}

// Chunk headers are read through a window of the file: thousands of them, one
// straddling each window's end, still lead to fmt and data.
TEST(ReadWaveFile, WalksPastManySmallChunks) {
    ScratchFolder folder;
    Bytes contents;
    // 20000 chunks of ten bytes put 200000 bytes in front of fmt. A walk that forgot the pad byte
    // would already miss the second header by one byte.
    for (int i = 0; i < 20000; ++i) {
        const Bytes junk = Chunk("junk", {0x55});  // ten bytes with the pad byte
        contents.insert(contents.end(), junk.begin(), junk.end());
    }
    const Bytes tail = Join({PcmFmt(1, 8000, 8), Chunk("data", kSamples)});
    contents.insert(contents.end(), tail.begin(), tail.end());
    WaveFormat format = Previous();
    const auto read = ReadWaveFile(folder.Write("chunks.wav", Wave(contents)), format);
    EXPECT_EQ(read.error, ReadError::None);
    EXPECT_EQ(read.samples, kSamples);
}

}  // namespace
