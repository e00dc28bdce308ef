/*
 * Declares two outputs, a pitch and a row of harmonic levels, and fills both from each analysed
 * frame that has a pitch.
 */
#include "vamp/pitch_plugin.h"

#include "common/harmonic_count.h"

namespace vamp {

namespace {

// These numbers are positions in the list getOutputDescriptors returns; reordering that list
// without them would file features under the wrong output.
constexpr int kPitchOutput = 0;
constexpr int kHarmonicsOutput = 1;
constexpr float kHighestLevel = 100.0F;

}  // namespace

std::string PitchPlugin::getDescription() const {
    return "The pitch in whole Hz and the levels of the first 20 harmonics, frame by frame, "
           "as the Quenmora window reads them";
}

Vamp::Plugin::OutputList PitchPlugin::getOutputDescriptors() const {
    OutputDescriptor pitch = FrameOutput("pitch", "Pitch", "Hz", 1);
    pitch.description = "The fundamental in whole Hz, for frames that have one";
    pitch.isQuantized = true;
    pitch.quantizeStep = 1.0F;

    OutputDescriptor harmonics =
        FrameOutput("harmonics", "Harmonic levels", "", common::kHarmonicCount);
    harmonics.description = "Levels 0 to 100 of harmonics 1 to 20, for frames with a fundamental";
    // Counted from 1, so bin 0 is named h1, the fundamental.
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        harmonics.binNames.push_back("h" + std::to_string(h));
    }
    harmonics.hasKnownExtents = true;
    harmonics.minValue = 0.0F;
    harmonics.maxValue = kHighestLevel;
    harmonics.isQuantized = true;
    harmonics.quantizeStep = 1.0F;
    return {pitch, harmonics};
}

void PitchPlugin::AddFeatures(const cli::FrameRow& row, Vamp::RealTime time,
                              FeatureSet& features) const {
    // A frame without a pitch leaves a gap in both outputs, not a zero, so their features stay
    // paired by time.
    if (!row.HasPitch()) {
        return;
    }
    features[kPitchOutput].push_back(StampedFeature(time, {static_cast<float>(row.PitchHz())}));
    features[kHarmonicsOutput].push_back(
        StampedFeature(time, {row.levels.begin(), row.levels.end()}));
}

}  // namespace vamp
