#pragma once

#include "vamp/whole_sound_plugin.h"

namespace vamp {

// quenmora:pitch, the detector of the program's window: the pitch read-out
// and the levels of harmonics 1 ... 20 of every frame that found a fundamental.
class PitchPlugin final : public WholeSoundPlugin {
  public:
    explicit PitchPlugin(float inputSampleRate)
        : WholeSoundPlugin(inputSampleRate, cli::Detector::Window) {}

    std::string getIdentifier() const override { return "pitch"; }
    std::string getName() const override { return "Quenmora Pitch and Harmonics"; }
    std::string getDescription() const override;
    OutputList getOutputDescriptors() const override;

  protected:
    void AddFeatures(const cli::FrameRow& row, Vamp::RealTime time,
                     FeatureSet& features) const override;
};

}  // namespace vamp
