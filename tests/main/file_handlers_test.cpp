/*
 * Drives the form's open, save, append and clear handlers against real files in a scratch folder.
 * A test queues the file names and answers the scripted dialogs will give, calls the handler, then
 * compares the form's sound and format, the messages shown and the bytes on disk. Well-formed
 * input comes from SoX, while damaged or unusual files are written byte by byte. The failure tests
 * first load a good sound, so that they can show it survives.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound_file_fixture.h"
#include "wavfile/wave_format.h"

using workspace::ConfirmAnswer;
using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using Message = ScriptedDialogs::Message;

// A file that cannot be opened yields an empty vector, so callers assert the size before they
// index into the result.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file that already exists. A failed write goes unreported here and would show only in
// the checks that follow.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The lowest byte comes first: 0x22 0x56 0 0 reads as 0x5622 = 22050. The top byte is made
// unsigned before its shift, since 0x80 or more shifted by 24 would not fit a signed int. The
// caller must make sure that four bytes exist from at.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

using FileHandlersTest = SoundFileTest;

TEST_F(FileHandlersTest, OpensAFileThatSoxWroteAndAnalysesItsFirstFrame) {
    Open(Sox("tone.wav", "-r 22050 -b 16 -c 1", 440, 1.0));

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.outReady);
    // One second of 22050 samples at two bytes each.
    EXPECT_EQ(form.dataLen, 44100);
    EXPECT_EQ(form.rate, 22050);
    EXPECT_EQ(form.bits, 16);
    EXPECT_EQ(form.channels, 1);
    EXPECT_EQ(form.savedRate, 22050);
    EXPECT_DOUBLE_EQ(form.threshold, 10.0);
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.waveGridStep, 5);
    EXPECT_EQ(form.position, 0);
    EXPECT_FALSE(form.mixActive);
    // The last position leaves room for one whole frame: 2048 samples of two bytes are 4096, so
    // the bar ends at 40004.
    EXPECT_EQ(form.PlayScrollBar.Max(), 44100 - 4096);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
    EXPECT_EQ(form.pitch, 440);
    // A loaded sound is not real until it has been played: no levels yet.
    EXPECT_EQ(form.harmAmp[1], 0);
    // Panel 34 is A4, the key of the 440 Hz just measured.
    EXPECT_EQ(form.keyPanels[34]->Colour(), common::colours::kRed);
}

TEST_F(FileHandlersTest, EightBitFileLowersThePeakThreshold) {
    Open(Sox("eight.wav", "-r 8000 -b 8 -c 1", 300, 1.0));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form.bits, 8);
    // The 16-bit file above gets 10.0, so the threshold follows the sample width.
    EXPECT_DOUBLE_EQ(form.threshold, 0.1);
}

TEST_F(FileHandlersTest, AFailedOpenShowsTheReadersMessageThenStopAndKeepsTheSound) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;  // empty: no such file
        std::string message;
    };
    // Each file fails at a later point than the one before: it does not exist, it does not begin
    // with RIFF, or it is a wave file whose data comes with no fmt chunk.
    const std::vector<Case> cases = {
        {"missing.wav", {}, "No File"},
        {"notriff.wav", {'J', 'U', 'N', 'K', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "No Wave"},
        {"nofmt.wav",
         {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0},
         "No fmt"},
    };
    Open(Sox("kept.wav", "-r 44100 -b 16 -c 2", 330, 0.5));
    // A second reference to the same block. Comparing it later shows that the form still holds
    // this very block and not an equal copy.
    const TFormMain::BlockRef kept = form.pwavedata;
    const wavfile::WaveFormat keptFormat = form.waveFormat;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        if (!c.bytes.empty()) {
            WriteBytes(dir / c.name, c.bytes);
        }
        Open(dir / c.name);
        // The order counts: the reader's own reason comes first, then the handler's general
        // message.
        EXPECT_THAT(dialogs.messages,
                    ElementsAre(Message{c.message, "ERROR"}, Message{"stop", "Quenmora"}));
        EXPECT_TRUE(form.outReady);
        EXPECT_EQ(form.pwavedata, kept);
        // Half a second at 44100 Hz with four bytes a frame is 88200 bytes.
        EXPECT_EQ(form.dataLen, 44100 * 2);
        EXPECT_TRUE(form.pwaveheader);
        EXPECT_EQ(form.waveFormat, keptFormat);
        EXPECT_EQ(form.rate, 44100);
    }
    // The sound is still there to be saved.
    dialogs.messages.clear();
    dialogs.saveAnswers.push_back((dir / "still.wav").string());
    form.SaveClick();
    EXPECT_TRUE(dialogs.messages.empty());
    // The header is written from the format that was kept, and 88200 bytes of samples follow it.
    EXPECT_EQ(fs::file_size(dir / "still.wav"), 46u + 44100u * 2);
}

TEST_F(FileHandlersTest, OpenAndSaveAreRefusedWhilePlayingOrRecording) {
    // The flags are set directly, so the refusal is tested without any device running.
    for (bool* flag : {&form.playing, &form.recording}) {
        *flag = true;
        dialogs.openAnswers.push_back("ignored.wav");
        dialogs.saveAnswers.push_back("ignored.wav");
        form.OpenClick();
        form.SaveClick();
        // A dialog that opened would have used up its answer, so an untouched queue shows that
        // none did.
        EXPECT_EQ(dialogs.openAnswers.size(), 1u) << "the dialog must not even open";
        EXPECT_EQ(dialogs.saveAnswers.size(), 1u);
        // The unused answers are dropped so that the second round again starts with exactly one in
        // each queue.
        dialogs.openAnswers.clear();
        dialogs.saveAnswers.clear();
        *flag = false;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileHandlersTest, SavingTheStartUpSoundWritesTheFixedHeader) {
    // The name has no extension; the save adds .wav, as the read below shows.
    dialogs.saveAnswers.push_back((dir / "silence").string());
    form.SaveClick();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    const std::vector<std::uint8_t> bytes = ReadBytes(dir / "silence.wav");
    ASSERT_EQ(bytes.size(), 46u + 22050u + 0u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight bytes: 22096 - 8 = 22088.
    EXPECT_EQ(Le32(bytes, 4), 38u + 22050u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // The fmt chunk has 18 bytes, not 16, because it ends in cbSize, the zero at offset 36. That
    // puts the data chunk at 38 and the first sample at 46.
    EXPECT_EQ(Le32(bytes, 16), 18u);
    EXPECT_EQ(Le16(bytes, 20), 1);
    EXPECT_EQ(Le16(bytes, 22), 1);
    EXPECT_EQ(Le32(bytes, 24), 22050u);
    // Bytes per second: 22050 samples of two bytes.
    EXPECT_EQ(Le32(bytes, 28), 44100u);
    EXPECT_EQ(Le16(bytes, 32), 2);
    EXPECT_EQ(Le16(bytes, 34), 16);
    EXPECT_EQ(Le16(bytes, 36), 0);
    EXPECT_EQ(std::string(bytes.begin() + 38, bytes.begin() + 42), "data");
    EXPECT_EQ(Le32(bytes, 42), 22050u);
}

TEST_F(FileHandlersTest, OpenedFileSavesToTheSameSamples) {
    const fs::path original = Sox("stereo.wav", "-r 44100 -b 16 -c 2", 220, 0.5);
    Open(original);
    dialogs.saveAnswers.push_back((dir / "copy.wav").string());
    form.SaveClick();

    ASSERT_TRUE(dialogs.messages.empty());
    const std::vector<std::uint8_t> saved = ReadBytes(dir / "copy.wav");
    // Asserted first, because the comparison below walks the form's block for as many bytes as the
    // saved file has.
    ASSERT_EQ(saved.size(), 46u + static_cast<std::size_t>(form.dataLen));
    EXPECT_EQ(Le16(saved, 22), 2);
    EXPECT_EQ(Le16(saved, 32), 4);
    // Only the samples are compared, since the header is written anew and need not match the one
    // SoX wrote.
    EXPECT_TRUE(std::equal(saved.begin() + 46, saved.end(), form.pwavedata->begin()));
}

TEST_F(FileHandlersTest, OverwriteQuestionGuardsEveryExistingVariantOfTheName) {
    // Only the upper-case variant exists, and the save will write take1.wav. The question must
    // come all the same. The test relies on a file system that tells the two names apart.
    WriteBytes(dir / "take1.WAV", {1, 2, 3});
    const std::string chosen = (dir / "take1").string();

    for (ConfirmAnswer refusal : {ConfirmAnswer::No, ConfirmAnswer::Cancel}) {
        dialogs.saveAnswers.push_back(chosen);
        dialogs.confirmAnswers.push_back(refusal);
        form.SaveClick();
    }
    // Both refusals were asked about, and the question shows the name as it was chosen, without
    // the extension.
    EXPECT_THAT(dialogs.questions, ElementsAre("上書きしていいですか？ " + chosen,
                                               "上書きしていいですか？ " + chosen));
    EXPECT_FALSE(fs::exists(dir / "take1.wav"));
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.saveAnswers.push_back(chosen);
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    form.SaveClick();
    EXPECT_EQ(fs::file_size(dir / "take1.wav"), 46u + 22050u);
    // Yes creates take1.wav beside the old file, which keeps its three bytes.
    EXPECT_EQ(fs::file_size(dir / "take1.WAV"), 3u);
}

TEST_F(FileHandlersTest, FailedSaveShowsTheWritersMessageThenTheFinalName) {
    // The mixed-case ending does not count as an extension, so the final name becomes
    // take2.Wav.wav. The folder does not exist, which makes the write fail.
    const std::string chosen = (dir / "no-such-folder" / "take2.Wav").string();
    dialogs.saveAnswers.push_back(chosen);
    form.SaveClick();
    EXPECT_THAT(dialogs.messages,
                ElementsAre(Message{"No File", "ERROR"}, Message{"no save file", chosen + ".wav"}));
}

TEST_F(FileHandlersTest, AppendingAFileGrowsTheSoundAndTakesItsFormat) {
    Open(Sox("first.wav", "-r 22050 -b 16 -c 1", 440, 0.5));
    dialogs.openAnswers.push_back(Sox("second.wav", "-r 8000 -b 8 -c 1", 440, 0.25).string());
    form.AddFile1Click();

    EXPECT_TRUE(dialogs.messages.empty());
    // A quarter of a second at 8000 Hz is 2000 one-byte samples, added as they are to the 22050
    // bytes already there.
    EXPECT_EQ(form.dataLen, 22050 + 2000);
    EXPECT_EQ(form.waveFormat.wBitsPerSample, 8);
    // Appending replaces waveFormat but leaves the form's own bits at the value set by the first
    // open.
    EXPECT_EQ(form.bits, 16);
    EXPECT_EQ(form.position, 0);
}

TEST_F(FileHandlersTest, AFailedAppendKeepsTheCurrentSoundAndItsFormat) {
    Open(Sox("first.wav", "-r 22050 -b 16 -c 1", 440, 0.5));
    WriteBytes(dir / "broken.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    // A copy of the samples, not a second reference, so that a change made inside the block would
    // show as well.
    const TFormMain::SampleBlock before = *form.pwavedata;
    const wavfile::WaveFormat format = form.waveFormat;
    dialogs.openAnswers.push_back((dir / "broken.wav").string());
    form.AddFile1Click();
    EXPECT_THAT(dialogs.messages,
                ElementsAre(Message{"No fmt", "ERROR"},
                            Message{"no exit file", (dir / "broken.wav").string()}));
    EXPECT_EQ(*form.pwavedata, before);
    EXPECT_EQ(form.dataLen, 22050);
    EXPECT_EQ(form.waveFormat, format);
    EXPECT_TRUE(form.outReady);
    // A file whose own format fails the reader after its fmt chunk was read
    // does not leave its fields behind either.
    WriteBytes(dir / "float.wav", {'R',  'I',  'F', 'F', 28, 0, 0, 0, 'W', 'A', 'V', 'E',
                                   'f',  'm',  't', ' ', 16, 0, 0, 0, 3,   0,   2,   0,
                                   0x44, 0xAC, 0,   0,   0,  0, 0, 0, 8,   0,   32,  0});
    dialogs.messages.clear();
    dialogs.openAnswers.push_back((dir / "float.wav").string());
    form.AddFile1Click();
    ASSERT_FALSE(dialogs.messages.empty());
    // The chunk is complete and declares format tag 3, which the reader refuses. Its two channels
    // and 0xAC44 = 44100 Hz differ from the format in use, so any field left behind would break
    // the next comparison.
    EXPECT_EQ(dialogs.messages.front(), (Message{"No fmttag", "ERROR"}));
    EXPECT_EQ(form.waveFormat, format);
    EXPECT_EQ(*form.pwavedata, before);
}

TEST_F(FileHandlersTest, AppendingConvertsAWideFileAndTakesWhatACutFileHolds) {
    Open(Sox("first.wav", "-r 22050 -b 16 -c 1", 440, 0.5));
    // 24-bit mono at 8000 Hz whose data chunk claims 600 bytes but holds two frames.
    WriteBytes(dir / "cut24.wav",
               {'R', 'I',  'F',  'F',  36 + 6, 0,    0,    0,    'W',  'A',  'V', 'E',  'f',
                'm', 't',  ' ',  16,   0,      0,    0,    1,    0,    1,    0,   0x40, 0x1F,
                0,   0,    0xC0, 0x5D, 0,      0,    3,    0,    24,   0,    'd', 'a',  't',
                'a', 0x58, 2,    0,    0,      0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    dialogs.openAnswers.push_back((dir / "cut24.wav").string());
    form.AddFile1Click();

    EXPECT_TRUE(dialogs.messages.empty());
    // Two frames of three bytes become two 16-bit samples, four bytes. Going by the claimed 600
    // bytes would have given 400.
    ASSERT_EQ(form.dataLen, 22050 + 4);
    // Each sample loses its lowest byte: 0x11 0x22 0x33 becomes 0x22 0x33.
    EXPECT_EQ(
        std::vector<std::uint8_t>(form.pwavedata->begin() + 22050, form.pwavedata->begin() + 22054),
        (std::vector<std::uint8_t>{0x22, 0x33, 0x55, 0x66}));
    // The format describes the converted samples: two bytes a frame and 8000 * 2 = 16000 bytes a
    // second, where the file itself says 24 bits and 24000.
    EXPECT_EQ(form.waveFormat, (wavfile::WaveFormat{1, 1, 8000, 16000, 2, 16, 0}));
}

TEST_F(FileHandlersTest, ClearingBlanksBothViewsAndLeavesNothingToSave) {
    form.NewClick();
    EXPECT_FALSE(form.pwavedata);
    EXPECT_FALSE(form.outReady);
    const auto& graOps = workspace.graCanvas.Ops();
    ASSERT_FALSE(graOps.empty());
    // Being the last operation, the black fill shows that nothing was drawn over the blanked view.
    EXPECT_EQ(graOps.back().kind, views::CanvasOpKind::FillRect);
    EXPECT_EQ(graOps.back().brushColour, common::colours::kBlack);

    form.SaveClick();
    EXPECT_THAT(dialogs.messages, ElementsAre(Message{"no data", "error"}));
}

TEST_F(FileHandlersTest, ClearingIsRefusedWhileRecording) {
    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    form.NewClick();
    // Clearing would have emptied this reference, so a block still held means the click was
    // refused.
    EXPECT_TRUE(form.pwavedata);
}

}  // namespace
