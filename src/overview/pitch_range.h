#pragma once

namespace overview {

// The part of the pitch axis an overview shows, in Hz.
struct PitchRange {
    double low = 0.0;
    double high = 0.0;

    bool operator==(const PitchRange&) const = default;
};

// The whole axis for a spectrum that reaches `maxFreq`: from A1 (or two
// octaves under the top, when the top lies that low) up to the top.
PitchRange WholePitchRange(double maxFreq);

// `shown` after `steps` steps of zoom about `centreHz`: in for steps above
// 0, out for steps below. The frequency at `centreHz` stays where it is on
// the axis; the range stays within `whole` and spans at least half an
// octave, and zoomed out to `whole` or past it is `whole`.
PitchRange ZoomedPitchRange(const PitchRange& shown, const PitchRange& whole, double centreHz,
                            int steps);

// `shown` as far as it lies within `whole`; `whole` where nothing does.
PitchRange PitchRangeWithin(const PitchRange& shown, const PitchRange& whole);

}  // namespace overview
