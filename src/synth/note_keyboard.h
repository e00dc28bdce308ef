#pragma once

#include <cstdint>
#include <vector>

#include "common/colour.h"

namespace synth {

// The on-screen keyboard runs chromatically from C2 (key 1) to E6 (key 53).
constexpr int kKeyCount = 53;

// Whole-Hz frequency of key 1 ... kKeyCount; 0 for any other key number.
std::int32_t KeyFrequency(int key);

// True for the keys of C, D, E, F, G, A and B; false for sharps and key numbers off the keyboard.
bool IsNaturalKey(int key);

// White for a natural key, black for a sharp.
common::Colour RestingKeyColour(int key);

struct KeyPaint {
    int key;
    common::Colour colour;

    bool operator==(const KeyPaint&) const = default;
};

// The keys to paint, in painting order, to show a detected pitch in whole Hz: one red key when
// the pitch is within 1 Hz of a key, two shaded neighbours when it lies between them, nothing
// outside the keyboard's reach.
std::vector<KeyPaint> NearestKeyPaints(std::int32_t pitch);

}  // namespace synth
