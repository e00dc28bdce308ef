/*
 * Offers three outputs for a precise pitch reading and fills them frame by frame. The base class
 * gathers the sound, runs the analysis and calls AddFeatures for each row of the result. Each
 * feature goes into the set under its output's index.
 */
#include "vamp/precise_plugin.h"

namespace vamp {

namespace {

// These indices are the keys of the feature set and must match the order of the list that
// getOutputDescriptors returns.
constexpr int kF0Output = 0;
constexpr int kConfidenceOutput = 1;
constexpr int kCentsOutput = 2;
// Semitones lie 100 cents apart, so the nearest one is at most 50 away.
constexpr float kCentsExtent = 50.0F;

}  // namespace

std::string PrecisePlugin::getDescription() const {
    return "The fundamental to 0.01 Hz with the confidence that a frame is voiced and the cents "
           "off the nearest note, on the likeliest path through the whole sound";
}

Vamp::Plugin::OutputList PrecisePlugin::getOutputDescriptors() const {
    OutputDescriptor f0 = FrameOutput("f0", "Fundamental", "Hz", 1);
    f0.description = "The fundamental of the voiced frames, to 0.01 Hz";

    OutputDescriptor confidence = FrameOutput("confidence", "Confidence", "", 1);
    confidence.description = "How sure the detector is that the frame is voiced, 0 to 1";
    confidence.hasKnownExtents = true;
    confidence.minValue = 0.0F;
    confidence.maxValue = 1.0F;

    OutputDescriptor cents = FrameOutput("cents", "Cents off the note", "cents", 1);
    cents.description = "How far the fundamental lies above (+) or below (-) its nearest note";
    cents.hasKnownExtents = true;
    cents.minValue = -kCentsExtent;
    cents.maxValue = kCentsExtent;
    return {f0, confidence, cents};
}

void PrecisePlugin::AddFeatures(const cli::FrameRow& row, Vamp::RealTime time,
                                FeatureSet& features) const {
    if (!row.precise) {
        return;
    }
    features[kConfidenceOutput].push_back(
        StampedFeature(time, {static_cast<float>(row.precise->confidence)}));
    // The confidence is already stored by now, so an unvoiced frame still reports it but adds no
    // fundamental or cents.
    if (!row.HasPitch()) {
        return;
    }
    features[kF0Output].push_back(StampedFeature(time, {static_cast<float>(row.PitchHz())}));
    Feature cents = StampedFeature(time, {static_cast<float>(row.precise->cents)});
    cents.label = row.precise->note;
    features[kCentsOutput].push_back(cents);
}

}  // namespace vamp
