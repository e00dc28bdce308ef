#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tuning {

// The instruments whose written notes lie above the notes that sound: a B♭
// instrument (clarinet, trumpet) reads a major second higher, an E♭ one (alto
// saxophone) a major sixth, an F one (horn) a fifth.
enum class Transposition { concert, bFlat, eFlat, f };

inline constexpr std::array<Transposition, 4> kTranspositions{
    Transposition::concert, Transposition::bFlat, Transposition::eFlat, Transposition::f};

// Semitones from the sounding note up to the written one.
int WrittenAbove(Transposition transposition);
// "C", "B♭", "E♭", "F": the note that sounds when C is played.
std::string TranspositionName(Transposition transposition);
// The key of the instrument as above, with "#"/"b" for ♯/♭ ("Bb", "eb").
std::optional<Transposition> ParseTransposition(std::string_view text);

}  // namespace tuning
