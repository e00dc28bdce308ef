/*
 * Checks that the text after the last dot decides, in either case: `a/b.c/song.Flac` counts, while
 * `song.mp3.part` and a bare `wav` do not.
 */
#include "wavfile/sound_file_types.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundFileTypes, NamesAreJudgedByTheirLastExtensionInAnyCase) {
    for (const char* name : {"take.wav", "TAKE.WAV", "a/b.c/song.Flac", "x.mp3", "y.opus", "z.aiff",
                             "long.w64", "voice.ogg"}) {
        EXPECT_TRUE(wavfile::HasSoundFileExtension(name)) << name;
    }
    for (const char* name : {"notes.txt", "wav", "song.mp3.part", "folder.flac/readme", ""}) {
        EXPECT_FALSE(wavfile::HasSoundFileExtension(name)) << name;
    }
}

}  // namespace
