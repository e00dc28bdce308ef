/*
 * Links an instrument's key, its name and its shift in semitones. The shifts stand only in
 * WrittenAbove; naming and parsing both derive the key from them through SoundingC, so they agree.
 */
#include "tuning/transposition.h"

#include "tuning/note_spelling.h"

namespace tuning {

namespace {

// The pitch class that sounds for a written C.
int SoundingC(Transposition transposition) {
    // For a B♭ instrument, -2 folds to 10, which is B♭.
    return PitchClassOf(-WrittenAbove(transposition));
}

}  // namespace

int WrittenAbove(Transposition transposition) {
    switch (transposition) {
        case Transposition::bFlat:
            return 2;
        case Transposition::eFlat:
            return 9;
        case Transposition::f:
            return 7;
        case Transposition::concert:
            break;
    }
    return 0;
}

std::string TranspositionName(Transposition transposition) {
    return PitchClassName(SoundingC(transposition));
}

std::optional<Transposition> ParseTransposition(std::string_view text) {
    // Unreadable text leaves this empty, which equals no pitch class, so the loop finds nothing.
    // Comparing classes rather than names lets "A#" match B♭.
    const std::optional<int> pitchClass = ParsePitchClass(text);
    for (const Transposition transposition : kTranspositions) {
        if (pitchClass == SoundingC(transposition)) {
            return transposition;
        }
    }
    return std::nullopt;
}

}  // namespace tuning
