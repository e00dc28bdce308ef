/*
 * Collects a host's blocks and analyses them in one go at the end. initialise sets the channels
 * and step, process only stores samples, and getRemainingFeatures runs the analysis and hands each
 * row to the subclass's AddFeatures. The time of the first block is the origin of the feature
 * times.
 */
#include "vamp/whole_sound_plugin.h"

#include <cmath>
#include <iostream>

#include "cli/sample_analysis.h"

namespace vamp {

WholeSoundPlugin::WholeSoundPlugin(float inputSampleRate, cli::Detector detector)
    : Vamp::Plugin(inputSampleRate), settings_(detector) {}

std::string WholeSoundPlugin::getCopyright() const {
    return "Freely redistributable (BSD-style licence)";
}

bool WholeSoundPlugin::initialise(size_t channels, size_t stepSize, size_t blockSize) {
    // The collector reads stepSize frames from the front of each block, so a shorter block would
    // be read past its end.
    if (channels < getMinChannelCount() || channels > getMaxChannelCount() || stepSize == 0 ||
        blockSize < stepSize || m_inputSampleRate < 1.0F) {
        return false;
    }
    sound_.Start(channels, stepSize);
    started_ = false;
    return true;
}

// Drops the samples but keeps the channels, step and settings, so a new sound can follow without
// another initialise.
void WholeSoundPlugin::reset() {
    sound_.Clear();
    started_ = false;
}

size_t WholeSoundPlugin::getPreferredBlockSize() const {
    return getPreferredStepSize();
}

size_t WholeSoundPlugin::getPreferredStepSize() const {
    // The command's hop: half a frame.
    return static_cast<size_t>(settings_.FrameSize() / 2);
}

Vamp::Plugin::ParameterList WholeSoundPlugin::getParameterDescriptors() const {
    return settings_.Descriptors();
}

float WholeSoundPlugin::getParameter(std::string identifier) const {
    return settings_.Get(identifier);
}

// Settings are read only when the analysis runs, so a change made between blocks applies to the
// whole sound. The hop is the exception: it stays the step given to initialise.
void WholeSoundPlugin::setParameter(std::string identifier, float value) {
    settings_.Set(identifier, value);
}

Vamp::Plugin::FeatureSet WholeSoundPlugin::process(const float* const* inputBuffers,
                                                   Vamp::RealTime timestamp) {
    // Only the first block's timestamp is kept; later times are counted in samples from it, so
    // blocks must arrive in order and without gaps.
    if (!started_) {
        startTime_ = timestamp;
        started_ = true;
    }
    sound_.Add(inputBuffers);
    return {};
}

Vamp::Plugin::FeatureSet WholeSoundPlugin::getRemainingFeatures() {
    cli::AnalyzeOptions options;
    options.frameSize = settings_.FrameSize();
    options.hopFrames = static_cast<std::int32_t>(sound_.StepSize());
    options.maxFreq = settings_.MaxFreq();
    options.detector = settings_.Detector();
    options.a4Hz = settings_.A4();
    const auto rate = static_cast<std::uint32_t>(std::lround(m_inputSampleRate));
    const auto channels = static_cast<std::int32_t>(sound_.Channels());

    cli::RowList list;
    const std::string name = "quenmora:" + getIdentifier();
    // When the analysis does not open, the host gets an empty feature set.
    if (cli::AnalyseSamples({sound_.Samples(), channels, rate}, name, options, list, std::cerr) !=
        cli::AnalysisOpening::Opened) {
        return {};
    }
    FeatureSet features;
    // Row offsets count bytes of 16-bit PCM, two per channel. In stereo at 44100 Hz, offset 176400
    // / 4 is frame 44100, one second after startTime_.
    const auto blockAlign = static_cast<std::int32_t>(2 * channels);
    for (const cli::FrameRow& row : list.rows) {
        const Vamp::RealTime time =
            startTime_ + Vamp::RealTime::frame2RealTime(row.offset / blockAlign, rate);
        AddFeatures(row, time, features);
    }
    return features;
}

Vamp::Plugin::OutputDescriptor FrameOutput(std::string identifier, std::string name,
                                           std::string unit, std::size_t bins) {
    Vamp::Plugin::OutputDescriptor output;
    output.identifier = std::move(identifier);
    output.name = std::move(name);
    output.unit = std::move(unit);
    output.hasFixedBinCount = true;
    output.binCount = bins;
    output.hasKnownExtents = false;
    output.isQuantized = false;
    // Features carry their own times, as frames without a reading leave gaps that a fixed rate
    // could not express.
    output.sampleType = Vamp::Plugin::OutputDescriptor::VariableSampleRate;
    output.hasDuration = false;
    return output;
}

Vamp::Plugin::Feature StampedFeature(Vamp::RealTime time, std::vector<float> values) {
    Vamp::Plugin::Feature feature;
    // A variable-rate output needs this flag, or the host has no time for the feature.
    feature.hasTimestamp = true;
    feature.timestamp = time;
    feature.values = std::move(values);
    return feature;
}

}  // namespace vamp
