/*
 * Checks the name a sound is saved under and the question whether a save would meet an existing
 * file. The first is tested on strings alone, the second on files made in scratch folders.
 */
#include "wavfile/save_name.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

// Only all-lower and all-upper case count as the extension, so "take1.Wav" gains a second one.
TEST(WithWavExtension, AppendsUnlessTheNameEndsInAnExactExtension) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"take1", "take1.wav"},
        {"take1.wav", "take1.wav"},
        {"take1.WAV", "take1.WAV"},
        {"take1.Wav", "take1.Wav.wav"},
        {"take1.wave", "take1.wave.wav"},
        {".wav", ".wav"},
        {"wav", "wav.wav"},
        {"", ".wav"},
        {"/tmp/a.b/x", "/tmp/a.b/x.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wavfile::WithWavExtension(c.chosen), c.written) << c.chosen;
    }
}

TEST(AnySaveTargetExists, AsksWhenAnyOfTheThreeNamesExists) {
    const char* existing[] = {"take1", "take1.wav", "take1.WAV"};
    for (const char* name : existing) {
        // A new folder for each name keeps an earlier file from answering for a later one.
        ScratchFolder folder;
        folder.Write(name, {});
        EXPECT_TRUE(wavfile::AnySaveTargetExists(folder.File("take1"))) << name;
    }
    ScratchFolder folder;
    folder.Write("take1.Wav", {});
    EXPECT_FALSE(wavfile::AnySaveTargetExists(folder.File("take1")));
    std::filesystem::create_directory(folder.File("take2"));
    // A directory of the chosen name does not count as an existing target.
    EXPECT_FALSE(wavfile::AnySaveTargetExists(folder.File("take2")));
}

}  // namespace
