/*
 * Checks the mapping between typed characters and notes in both directions: NoteForCharacter turns
 * a character into a frequency or nothing, and CharacterForKey names the character for a key of
 * the on-screen keyboard. The last test ties the two together through KeyFrequency.
 */
#include "synth/pc_keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "synth/note_keyboard.h"

namespace {

struct CharacterNote {
    char32_t plain;
    char32_t shifted;
    std::int32_t hz;
};

TEST(PcKeyboardTest, LetterRowPlaysA3ToE5) {
    // The rows rise by semitones, and both characters of a row must play the same note.
    const std::vector<CharacterNote> table = {
        {U'a', U'A', 220}, {U'w', U'W', 233}, {U's', U'S', 247}, {U'd', U'D', 262},
        {U'r', U'R', 277}, {U'f', U'F', 294}, {U't', U'T', 311}, {U'g', U'G', 330},
        {U'h', U'H', 349}, {U'u', U'U', 370}, {U'j', U'J', 392}, {U'i', U'I', 415},
        {U'k', U'K', 440}, {U'o', U'O', 466}, {U'l', U'L', 494}, {U';', U'+', 523},
        {U'@', U'`', 554}, {U':', U'*', 587}, {U'[', U'{', 622}, {U']', U'}', 659}};
    for (const CharacterNote& row : table) {
        EXPECT_EQ(synth::NoteForCharacter(row.plain), row.hz) << static_cast<char>(row.plain);
        EXPECT_EQ(synth::NoteForCharacter(row.shifted), row.hz) << static_cast<char>(row.shifted);
    }
}

TEST(PcKeyboardTest, OtherCharactersPlayNothing) {
    // Besides unused ASCII characters this has the full-width letter a, U+FF41, which must not
    // pass for a plain one, and a character beyond 16 bits.
    for (const char32_t c : {U'q', U'Q', U'e', U'y', U'z', U'0', U' ', U'\0', U'\n', U'^', U'\\',
                             U'-', U'=', U'\u3042', U'\uFF41', U'\U0001F3B9'}) {
        EXPECT_FALSE(synth::NoteForCharacter(c).has_value())
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
}

// The key a character names plays, on the on-screen keyboard, the note that
// character plays; the keys outside A3 ... E5 have no character.
TEST(PcKeyboardTest, EachPlayedKeyNamesTheCharacterThatPlaysIt) {
    int named = 0;
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        const std::optional<char32_t> c = synth::CharacterForKey(key);
        if (!c) {
            // This shows that keys 22 to 41 all have a character. Those are 20 keys, so the count
            // of 20 below also shows that no key outside them has one.
            EXPECT_TRUE(key < 22 || key > 41) << key;
            continue;
        }
        ++named;
        EXPECT_EQ(synth::NoteForCharacter(*c), synth::KeyFrequency(key)) << key;
    }
    EXPECT_EQ(named, 20);
    EXPECT_EQ(synth::CharacterForKey(22), U'a');
    EXPECT_EQ(synth::CharacterForKey(41), U']');
}

}  // namespace
