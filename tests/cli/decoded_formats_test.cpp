// Sound files in the formats people keep, made by sox (and opusenc), opened by
// the workspace and analysed by the built program: each becomes 16-bit PCM of
// at most two channels at its own rate, and a 440 Hz tone reads 440.

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli_runner.h"
#include "support/sample_bytes.h"
#include "support/workspace.h"

using workspace::TFormMain;

namespace {

using testsupport::AppendLe16;
using testsupport::AppendLe32;
using testsupport::ScratchFolder;
using testsupport::Workspace;

constexpr std::uint32_t kToneFrames = 11025;  // half a second at 22050 Hz

struct FormatCase {
    const char* name;
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
    const char* file;
    std::vector<std::string> soxOutput;  // the output options of sox
    std::uint16_t fileChannels;
    std::uint16_t channels;     // after opening
    std::uint32_t rate;         // after opening
    std::uint32_t frames;       // at least; lossy coders may add up to `extraFrames`,
    std::uint32_t extraFrames;  // and their delay lies within as many at the start
    bool lossless;
};

void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

// sox writes 16-bit stereo with the plain PCM tag; this wraps its samples in
// the extensible layout other programs write for them.
void WriteExtensibleStereo16(const std::string& path, const std::vector<std::uint8_t>& samples) {
    const std::uint8_t pcmGuid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                      0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    std::vector<std::uint8_t> fmt;
    AppendLe16(fmt, 0xFFFE);
    AppendLe16(fmt, 2);
    AppendLe32(fmt, 22050);
    AppendLe32(fmt, 22050 * 4);
    AppendLe16(fmt, 4);
    AppendLe16(fmt, 16);
    AppendLe16(fmt, 22);  // extension size
    AppendLe16(fmt, 16);  // valid bits
    AppendLe32(fmt, 3);   // front left and right
    fmt.insert(fmt.end(), std::begin(pcmGuid), std::end(pcmGuid));

    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    AppendLe32(file, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + samples.size()));
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    AppendLe32(file, static_cast<std::uint32_t>(fmt.size()));
    file.insert(file.end(), fmt.begin(), fmt.end());
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    AppendLe32(file, static_cast<std::uint32_t>(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// Half a second of a 440 Hz sine at 22050 Hz in every channel, in the case's format.
std::string MakeTone(const ScratchFolder& folder, const FormatCase& c) {
    const std::string path = folder.File(c.file);
    const std::vector<std::string> source = {"-n", "-r", "22050", "-c",
                                             std::to_string(c.fileChannels)};
    const std::vector<std::string> tone = {"synth", "0.5", "sine", "440", "vol", "0.5"};
    auto soxTo = [&](const std::vector<std::string>& output, const std::string& target) {
        std::vector<std::string> arguments = source;
        arguments.insert(arguments.end(), output.begin(), output.end());
        arguments.push_back(target);
        arguments.insert(arguments.end(), tone.begin(), tone.end());
        Sox(arguments);
    };
    const std::string name = c.name;
    if (name == "Opus") {
        const std::string pcm = folder.File("opus-source.wav");
        soxTo({"-b", "16"}, pcm);
        Run("opusenc --quiet '" + pcm + "' '" + path + "'");
    } else if (name == "Extensible16BitStereo") {
        const std::string raw = folder.File("stereo.raw");
        soxTo({"-b", "16", "-e", "signed-integer", "-t", "raw"}, raw);
        WriteExtensibleStereo16(path, ReadBytes(raw));
    } else {
        soxTo(c.soxOutput, path);
    }
    return path;
}

// sox's own conversion to 16 bits without dither, of the first two channels.
std::vector<std::int16_t> SoxSamples(const ScratchFolder& folder, const std::string& path,
                                     std::uint16_t fileChannels) {
    const std::string raw = folder.File("reference.raw");
    std::vector<std::string> arguments = {"-D", path,  "-b", "16", "-e", "signed-integer",
                                          "-t", "raw", raw};
    if (fileChannels > 2) {
        arguments.insert(arguments.end(), {"remix", "1", "2"});
    }
    Sox(arguments);
    const std::vector<std::uint8_t> bytes = ReadBytes(raw);
    std::vector<std::int16_t> samples;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
    }
    return samples;
}

std::vector<std::int16_t> WorkspaceSamples(const TFormMain& form) {
    const auto bytes = form.SoundBytes();
    std::vector<std::int16_t> samples;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
    }
    return samples;
}

class DecodedFormat : public testing::TestWithParam<FormatCase> {
  protected:
    ScratchFolder folder;
};

TEST_P(DecodedFormat, OpensAs16BitPcmAndReads440) {
    const FormatCase& c = GetParam();
    const std::string path = MakeTone(folder, c);
    ASSERT_FALSE(HasFailure());

    Workspace workspace;
    TFormMain& form = workspace.form;
    workspace.dialogs.openAnswers.push_back(path);
    form.OpenClick();
    EXPECT_THAT(workspace.dialogs.messages, testing::IsEmpty());
    ASSERT_TRUE(form.outReady);
    const std::uint16_t align = 2 * c.channels;
    EXPECT_EQ(form.waveFormat,
              (wavfile::WaveFormat{1, c.channels, c.rate, c.rate * align, align, 16, 0}));
    EXPECT_EQ(form.bits, 16);
    EXPECT_EQ(form.rate, static_cast<std::int32_t>(c.rate));
    EXPECT_EQ(form.channels, c.channels);
    EXPECT_DOUBLE_EQ(form.threshold, 10.0);
    const auto frames = static_cast<std::uint32_t>(form.dataLen) / align;
    EXPECT_GE(frames, c.frames);
    EXPECT_LE(frames, c.frames + c.extraFrames);
    // The middle of the sound, clear of any coder's delay at its start.
    form.PlayScrollBar.UserScroll(form.dataLen / 2 / align * align);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");

    if (c.lossless) {
        const std::vector<std::int16_t> expected = SoxSamples(folder, path, c.fileChannels);
        const std::vector<std::int16_t> samples = WorkspaceSamples(form);
        ASSERT_EQ(samples.size(), expected.size());
        std::size_t worst = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            worst = std::max<std::size_t>(worst, std::abs(samples[i] - expected[i]));
        }
        EXPECT_LE(worst, 1U);
    }

    const CliRun run = RunCli({"analyze", "--hop", "1024", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 2U);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = Fields(lines[i]);
        if (std::stoul(row[0]) >= c.extraFrames * align) {
            EXPECT_EQ(row[2], "440") << lines[i];
        }
    }
}

// Appended to a WAV file's sound, a decoded file adds its 16-bit samples, and
// the format becomes its own, as a 16-bit PCM file's would.
TEST(DecodedFormat, AppendsAsASixteenBitPcmFile) {
    ScratchFolder folder;
    const std::string first = folder.File("first.wav");
    const std::string second = folder.File("second.flac");
    Sox({"-n", "-r", "22050", "-c", "1", "-b", "16", first, "synth", "0.5", "sine", "440"});
    Sox({"-n", "-r", "44100", "-c", "2", "-b", "24", second, "synth", "0.5", "sine", "440"});
    Workspace workspace;
    TFormMain& form = workspace.form;
    workspace.dialogs.openAnswers = {first, second};
    form.OpenClick();
    form.AddFile1Click();
    EXPECT_THAT(workspace.dialogs.messages, testing::IsEmpty());
    EXPECT_EQ(form.dataLen, 22050 + 22050 * 4);
    EXPECT_EQ(form.waveFormat, (wavfile::WaveFormat{1, 2, 44100, 176400, 4, 16, 0}));
    EXPECT_EQ(form.rate, 22050);
    EXPECT_EQ(form.channels, 1);
}

// Two MP3 files joined with cat: the window and analyze both take all 30
// seconds, not the first file's length that its header gives.
TEST(DecodedFormat, JoinedMp3FilesOpenWholeInTheWindowAndInAnalyze) {
    ScratchFolder folder;
    const std::string joined = folder.File("joined.mp3");
    for (const auto& [name, seconds] : {std::pair{"ten", "10"}, std::pair{"twenty", "20"}}) {
        const std::string wave = folder.File(std::string(name) + ".wav");
        Sox({"-n", "-r", "44100", "-c", "1", "-b", "16", wave, "synth", seconds, "sine", "440"});
        ::Run("lame --quiet '" + wave + "' '" + wave + ".mp3'");
        ASSERT_EQ(std::system(("cat '" + wave + ".mp3' >> '" + joined + "'").c_str()), 0);
    }
    ASSERT_FALSE(HasFailure());

    Workspace workspace;
    TFormMain& form = workspace.form;
    workspace.dialogs.openAnswers.push_back(joined);
    form.OpenClick();
    EXPECT_THAT(workspace.dialogs.messages, testing::IsEmpty());
    constexpr double kBytesPerSecond = 2 * 44100;
    EXPECT_NEAR(form.dataLen / kBytesPerSecond, 30, 0.1);

    const CliRun run = RunCli({"analyze", "--hop", "4410", joined});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 2U);
    const double lastFrame = std::stod(Fields(lines.back())[0]) / kBytesPerSecond;
    // The last frame starts within a hop and a frame of the end.
    EXPECT_NEAR(lastFrame, form.dataLen / kBytesPerSecond - 0.15, 0.1);
}

// A FLAC file cut short opens with what decodes, and says how long that is.
TEST(DecodedFormat, AFileReadInPartSaysHowMuchWasRead) {
    ScratchFolder folder;
    const std::string path = folder.File("cut.flac");
    Sox({"-n", "-r", "8000", "-c", "1", "-b", "16", path, "synth", "20", "sine", "440"});
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);

    Workspace workspace;
    TFormMain& form = workspace.form;
    workspace.dialogs.openAnswers.push_back(path);
    form.OpenClick();
    ASSERT_TRUE(form.outReady);
    const std::string told =
        workspace::messages::PartlyReadText(static_cast<double>(form.dataLen) / 16000);
    EXPECT_THAT(told, testing::HasSubstr("秒"));
    EXPECT_THAT(workspace.dialogs.messages,
                testing::ElementsAre(testsupport::ScriptedDialogs::Message{told, "Quenmora"}));

    const CliRun run = RunCli({"analyze", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, testing::HasSubstr(told));
}

INSTANTIATE_TEST_SUITE_P(
    SoundFiles, DecodedFormat,
    testing::Values(
        FormatCase{"Float32Wav",
                   "float32.wav",
                   {"-b", "32", "-e", "floating-point"},
                   1,
                   1,
                   22050,
                   kToneFrames,
                   0,
                   true},
        FormatCase{
            "Extensible24BitWav", "ext24.wav", {"-b", "24"}, 1, 1, 22050, kToneFrames, 0, true},
        FormatCase{
            "Extensible16BitStereo", "ext16-stereo.wav", {}, 2, 2, 22050, kToneFrames, 0, true},
        FormatCase{
            "SixChannels24BitWav", "6ch-24.wav", {"-b", "24"}, 6, 2, 22050, kToneFrames, 0, true},
        FormatCase{"MuLawWav", "ulaw.wav", {"-e", "u-law"}, 1, 1, 22050, kToneFrames, 0, true},
        FormatCase{"ALawWav", "alaw.wav", {"-e", "a-law"}, 1, 1, 22050, kToneFrames, 0, true},
        // Whole blocks of 1017 frames.
        FormatCase{
            "ImaAdpcmWav", "ima.wav", {"-e", "ima-adpcm"}, 1, 1, 22050, kToneFrames, 1017, false},
        FormatCase{"Aiff", "tone.aiff", {"-b", "16"}, 1, 1, 22050, kToneFrames, 0, true},
        FormatCase{"Flac16Bit", "tone16.flac", {"-b", "16"}, 1, 1, 22050, kToneFrames, 0, true},
        FormatCase{"Flac24Bit", "tone24.flac", {"-b", "24"}, 1, 1, 22050, kToneFrames, 0, true},
        FormatCase{"OggVorbis", "tone.ogg", {}, 1, 1, 22050, kToneFrames, 0, false},
        // Opus decodes at the lowest of its own rates that holds the source's.
        FormatCase{"Opus", "tone.opus", {}, 1, 1, 24000, 12000, 0, false},
        // Without a gapless header the coder's delay and padding stay in.
        FormatCase{"Mp3", "tone.mp3", {}, 1, 1, 22050, kToneFrames, 2 * 1152, false},
        FormatCase{"W64", "tone.w64", {"-b", "16"}, 1, 1, 22050, kToneFrames, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
