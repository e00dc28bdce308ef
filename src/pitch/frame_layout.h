#pragma once

#include <cstdint>

#include "pitch/pitch_settings.h"

namespace pitch {

// How a frame is cut and searched at the settings' rate: the lags from the
// shortest to the longest period, the window the difference function
// integrates over, and the transform that computes it.
struct FrameLayout {
    double sampleRate = 0.0;
    int shortestLag = 0;
    int longestLag = 0;
    int window = 0;
    // Samples on either side of those the difference function reads, faded in
    // and out, so that the band-limited interpolation between lags does not
    // ring at the frame's edges.
    int margin = 0;
    // The samples of one frame: the window and the longest lag beyond it, one
    // lag more for the interpolation at the longest one, and the margins.
    int length = 0;
    // A transform size of few small prime factors, at least a frame long: the
    // correlation does not wrap round onto the lags searched.
    int transformSize = 0;

    // The samples of a frame that come before its centre.
    int Lead() const { return length / 2; }
};

// `settings` must be usable.
FrameLayout LayoutFor(const PitchSettings& settings);

// The smallest size of the factors 2, 3 and 5 only at least `size`, which
// the transform handles fastest.
int SmoothSizeAtLeast(int size);

}  // namespace pitch
