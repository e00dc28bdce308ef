#pragma once

#include <cstdint>
#include <optional>

namespace synth {

// Note in whole Hz that a character of the PC keyboard plays: the letter row of a Japanese (JIS)
// layout from A3 ("a") to E5 ("]"), both characters of each key; nothing for any other character.
std::optional<std::int32_t> NoteForCharacter(char32_t c);

// The unshifted character of the PC key that plays key 1 ... 53 of the on-screen keyboard;
// nothing for a key no PC key plays.
std::optional<char32_t> CharacterForKey(int key);

}  // namespace synth
