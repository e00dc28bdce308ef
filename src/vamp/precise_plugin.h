#pragma once

#include "vamp/whole_sound_plugin.h"

namespace vamp {

// quenmora:precise, the precise detector: the fundamental to 0.01 Hz and how
// far it lies off its nearest note for the voiced frames, and the confidence
// of every frame that it is voiced.
class PrecisePlugin final : public WholeSoundPlugin {
  public:
    explicit PrecisePlugin(float inputSampleRate)
        : WholeSoundPlugin(inputSampleRate, cli::Detector::Precise) {}

    std::string getIdentifier() const override { return "precise"; }
    std::string getName() const override { return "Quenmora Precise Pitch"; }
    std::string getDescription() const override;
    OutputList getOutputDescriptors() const override;

  protected:
    void AddFeatures(const cli::FrameRow& row, Vamp::RealTime time,
                     FeatureSet& features) const override;
};

}  // namespace vamp
