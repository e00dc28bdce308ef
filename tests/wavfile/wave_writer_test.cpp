/*
 * Checks what WriteWaveFile leaves on disk: the exact header, pad byte and format record, a round
 * trip through the reader, and the state of the target after a failed or a replacing write. The
 * tests call it through Write(), which passes the buffer's pointer and 32-bit length, and take
 * their sound from Ramp(). Failures are told apart by the step that could not be done, so the
 * expected errors depend on the order in which the parts are written.
 */
#include "wavfile/wave_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "file_size_limit.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "wavfile/wave_reader.h"

namespace {

using wavfile::WaveFormat;
using wavfile::WriteError;
using wavfile::WriteWaveFile;
using namespace testsupport;
using namespace wavtest;

WriteError Write(const std::string& path, const WaveFormat& format, const Bytes& data) {
    return WriteWaveFile(path, format, data.data(), static_cast<std::uint32_t>(data.size()));
}

// Gives 3, 10, 17 and so on. As 7 is odd, the values repeat only after 256 bytes, so lost or
// shifted sound does not compare equal.
Bytes Ramp(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type bits and keeps the nine permission bits.
    return info.st_mode & 0777;
}

TEST(WriteWaveFile, WritesThe46ByteHeaderByteForByte) {
    ScratchFolder folder;
    const Bytes samples = Ramp(44100);
    const auto path = folder.File("mono16.wav");
    ASSERT_EQ(Write(path, wavfile::BuildWaveFormat(16, 22050, 1), samples), WriteError::None);
    // The header is 12 bytes for the form, 8 + 18 for fmt and 8 for the data header, 46 in all.
    // The RIFF size leaves out its own first 8 bytes, hence 38 plus the sound.
    const Bytes expected = Join({Text("RIFF"), Le32(38 + 44100), Text("WAVE"), Text("fmt "),
                                 Le32(18), Le16(1), Le16(1), Le32(22050), Le32(44100), Le16(2),
                                 Le16(16), Le16(0), Text("data"), Le32(44100), samples});
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(WriteWaveFile, PadsOddDataAndCountsThePadInTheRiffSize) {
    ScratchFolder folder;
    const Bytes samples = Ramp(4411);
    const auto path = folder.File("odd8.wav");
    ASSERT_EQ(Write(path, wavfile::BuildWaveFormat(8, 22050, 1), samples), WriteError::None);
    const Bytes file = ReadFile(path);
    ASSERT_EQ(file.size(), 46U + 4411 + 1);
    EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 8), Le32(38 + 4411 + 1));
    // The data size stays at the real 4411; a reader would take the pad byte for sound if it were
    // counted here.
    EXPECT_EQ(Bytes(file.begin() + 42, file.begin() + 46), Le32(4411));
    EXPECT_EQ(file.back(), 0);
}

TEST(WriteWaveFile, WritesTheFormatRecordAsItIs) {
    ScratchFolder folder;
    // The stereo byte rate of the format rule (44100, not 88200) and a stray
    // cbSize go out unchanged.
    WaveFormat format = wavfile::BuildWaveFormat(16, 22050, 2);
    format.cbSize = 0x0102;
    const auto path = folder.File("stereo.wav");
    ASSERT_EQ(Write(path, format, Ramp(8)), WriteError::None);
    const Bytes file = ReadFile(path);
    const auto record = wavfile::EncodeWaveFormat(format);
    // The record starts behind the form header and the fmt chunk header, 12 + 8 = 20, and is 18
    // bytes long.
    EXPECT_EQ(Bytes(file.begin() + 20, file.begin() + 38), Bytes(record.begin(), record.end()));
}

TEST(WriteWaveFile, RoundTripGivesTheSameSamplesAndFormat) {
    ScratchFolder folder;
    // The rounds share one file name, so the later ones also replace an existing file. The last
    // case is half a 16-bit sample: a lone byte must come back as it went in.
    const struct {
        WaveFormat format;
        std::size_t length;
    } cases[] = {{wavfile::BuildWaveFormat(16, 44100, 2), 4000},
                 {wavfile::BuildWaveFormat(8, 22050, 1), 4411},
                 {wavfile::BuildWaveFormat(16, 22050, 1), 1}};
    for (const auto& c : cases) {
        const Bytes samples = Ramp(c.length);
        const auto path = folder.File("round.wav");
        ASSERT_EQ(Write(path, c.format, samples), WriteError::None);
        WaveFormat read;
        const auto back = wavfile::ReadWaveFile(path, read);
        EXPECT_EQ(back.error, wavfile::ReadError::None);
        EXPECT_EQ(back.samples, samples);
        EXPECT_EQ(read, c.format);
    }
}

TEST(WriteWaveFile, UnwritableTargetsAreNoFile) {
    ScratchFolder folder;
    const WaveFormat format = wavfile::BuildWaveFormat(16, 22050, 1);
    EXPECT_EQ(Write(folder.Path(), format, Ramp(2)), WriteError::NotOpened);
    EXPECT_EQ(Write(folder.File("missing/x.wav"), format, Ramp(2)), WriteError::NotOpened);
    EXPECT_EQ(Write(folder.File(std::string(300, 'n')), format, Ramp(2)), WriteError::NotOpened);
    EXPECT_EQ(Write("", format, Ramp(2)), WriteError::NotOpened);
    // A refused write must not leave a file behind, not even a temporary one.
    EXPECT_TRUE(folder.Names().empty());
}

TEST(WriteWaveFile, ReadOnlyFileOrFolderIsNoFileAndStaysIntact) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    ScratchFolder folder;
    const WaveFormat format = wavfile::BuildWaveFormat(16, 22050, 1);
    const auto locked = folder.Write("locked.wav", Bytes{1, 2, 3});
    ::chmod(locked.c_str(), 0444);
    // The folder is still writable here, and a rename there would succeed even over a read-only
    // file. The refusal must therefore come from the permissions of the file itself.
    EXPECT_EQ(Write(locked, format, Ramp(4)), WriteError::NotOpened);
    EXPECT_EQ(ReadFile(locked), (Bytes{1, 2, 3}));
    ::chmod(folder.Path().c_str(), 0555);
    EXPECT_EQ(Write(folder.File("new.wav"), format, Ramp(4)), WriteError::NotOpened);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.wav"});
}

struct FullDiskCase {
    const char* name;
    friend void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }
    rlim_t limit;
    std::size_t length;
    WriteError error;
};

class WriteOnFullDisk : public testing::TestWithParam<FullDiskCase> {};

// Each step that writes bytes fails on its own message, and the file that was
// to be replaced survives untouched with no temporary file left beside it.
TEST_P(WriteOnFullDisk, ReportsTheStepAndKeepsTheOldFile) {
    ScratchFolder folder;
    const Bytes old = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    const auto path = folder.Write("take.wav", old);
    WriteError error = WriteError::None;
    {
        // The inner block ends this object's life before the checks below read and list the
        // folder.
        const FileSizeLimit limit(GetParam().limit);
        error = Write(path, wavfile::BuildWaveFormat(8, 8000, 1), Ramp(GetParam().length));
    }
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"take.wav"});
}

// The limit is the size the file may reach, and the first part to pass it names the error. The
// parts end at 12 (form), 20 (fmt header), 38 (record) and 46 (data header). So 30 stops inside
// the record, 46 + 5 stops halfway through ten samples, and 46 + 11 has room for eleven samples
// but not for their pad byte. A change to the header layout moves these numbers.
INSTANTIATE_TEST_SUITE_P(
    Steps, WriteOnFullDisk,
    testing::Values(FullDiskCase{"RiffHeader", 0, 10, WriteError::FormNotStarted},
                    FullDiskCase{"FmtHeader", 12, 10, WriteError::FmtNotStarted},
                    FullDiskCase{"FmtRecord", 30, 10, WriteError::FmtNotWritten},
                    FullDiskCase{"DataHeader", 38, 10, WriteError::DataNotStarted},
                    FullDiskCase{"Samples", 46 + 5, 10, WriteError::NotWritten},
                    FullDiskCase{"PadByte", 46 + 11, 11, WriteError::DataNotEnded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteWaveFile, ReplacingKeepsPermissionsAndNewFilesFollowTheUmask) {
    ScratchFolder folder;
    const WaveFormat format = wavfile::BuildWaveFormat(16, 22050, 1);
    const auto existing = folder.Write("old.wav", Bytes{1});
    ::chmod(existing.c_str(), 0604);
    ASSERT_EQ(Write(existing, format, Ramp(4)), WriteError::None);
    // 0604 is an unlikely default, so it can only have been taken over from the old file.
    EXPECT_EQ(ModeOf(existing), 0604U);
    EXPECT_EQ(ReadFile(existing).size(), 50U);

    const mode_t previous = ::umask(027);
    const auto fresh = folder.File("new.wav");
    // The result is kept and asserted only after the umask is restored. A failing ASSERT leaves
    // the test at once and would pass 027 on to later tests.
    const auto error = Write(fresh, format, Ramp(4));
    ::umask(previous);
    ASSERT_EQ(error, WriteError::None);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(ModeOf(fresh), 0640U);
}

TEST(WriteWaveFile, ALinkStaysALinkToTheReplacedFile) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.File("real"));
    const auto real = folder.Write("real/take.wav", Bytes{1, 2});
    // The relative target is resolved from the folder of the link, not from the working directory.
    std::filesystem::create_symlink("real/take.wav", folder.File("link.wav"));
    ASSERT_EQ(Write(folder.File("link.wav"), wavfile::BuildWaveFormat(8, 8000, 1), Ramp(4)),
              WriteError::None);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.wav")));
    // 46 bytes of header and 4 of sound must arrive at the real path. Replacing the link itself
    // would have left the old 2 bytes there.
    EXPECT_EQ(ReadFile(real).size(), 50U);
}

}  // namespace
