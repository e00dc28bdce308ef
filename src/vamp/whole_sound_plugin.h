#pragma once

#include <vamp-sdk/Plugin.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/analyze_options.h"
#include "cli/frame_row.h"
#include "vamp/frame_settings.h"
#include "vamp/sound_collector.h"

namespace vamp {

// A plugin that reads the whole sound before it tells anything, since each
// reading is the one quenmora-cli analyze gives for the same frame of the
// sound: the host's blocks are kept, and the readings of every frame come
// with the remaining features. The host's step is the hop between frames.
class WholeSoundPlugin : public Vamp::Plugin {
  public:
    WholeSoundPlugin(float inputSampleRate, cli::Detector detector);

    bool initialise(size_t channels, size_t stepSize, size_t blockSize) override;
    void reset() override;
    InputDomain getInputDomain() const override { return TimeDomain; }
    size_t getPreferredBlockSize() const override;
    size_t getPreferredStepSize() const override;
    size_t getMinChannelCount() const override { return 1; }
    size_t getMaxChannelCount() const override { return 2; }

    std::string getMaker() const override { return "Quenmora"; }
    std::string getCopyright() const override;
    int getPluginVersion() const override { return 1; }

    ParameterList getParameterDescriptors() const override;
    float getParameter(std::string identifier) const override;
    void setParameter(std::string identifier, float value) override;

    FeatureSet process(const float* const* inputBuffers, Vamp::RealTime timestamp) override;
    FeatureSet getRemainingFeatures() override;

  protected:
    const FrameSettings& Settings() const { return settings_; }
    // The features of one frame that starts at `time`.
    virtual void AddFeatures(const cli::FrameRow& row, Vamp::RealTime time,
                             FeatureSet& features) const = 0;

  private:
    FrameSettings settings_;
    SoundCollector sound_;
    bool started_ = false;
    Vamp::RealTime startTime_;
};

// An output with one value per frame that found a fundamental, stamped with
// the frame's start.
Vamp::Plugin::OutputDescriptor FrameOutput(std::string identifier, std::string name,
                                           std::string unit, std::size_t bins);

// A feature of `values` stamped with `time`.
Vamp::Plugin::Feature StampedFeature(Vamp::RealTime time, std::vector<float> values);

}  // namespace vamp
