#include "synth/pc_keyboard.h"

#include <string_view>

#include "synth/note_keyboard.h"

namespace synth {

namespace {

// The n-th character of either row plays key kFirstPlayedKey + n (A3 ... E5). The rows hold the
// two characters of each physical key on a JIS layout, unshifted and shifted.
constexpr int kFirstPlayedKey = 22;
constexpr std::u32string_view kPlainRow = U"awsdrftghujikol;@:[]";
constexpr std::u32string_view kShiftedRow = U"AWSDRFTGHUJIKOL+`*{}";

}  // namespace

std::optional<std::int32_t> NoteForCharacter(char32_t c) {
    for (const std::u32string_view row : {kPlainRow, kShiftedRow}) {
        const std::size_t index = row.find(c);
        if (index != std::u32string_view::npos) {
            return KeyFrequency(kFirstPlayedKey + static_cast<int>(index));
        }
    }
    return std::nullopt;
}

std::optional<char32_t> CharacterForKey(int key) {
    const int index = key - kFirstPlayedKey;
    if (index < 0 || index >= static_cast<int>(kPlainRow.size())) {
        return std::nullopt;
    }
    return kPlainRow[static_cast<std::size_t>(index)];
}

}  // namespace synth
