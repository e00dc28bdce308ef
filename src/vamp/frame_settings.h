#pragma once

#include <vamp-sdk/Plugin.h>

#include <array>
#include <cstddef>
#include <string>

#include "cli/detector_option.h"

namespace vamp {

// The parameters of a plugin of the library: the analysis frame, then for the
// window's detector the upper frequency of the spectrum, which bounds its
// search, and for the precise detector the A4 it names notes against.
class FrameSettings {
  public:
    static constexpr std::array<int, 4> kFrameSizes{256, 512, 1024, 2048};

    explicit FrameSettings(cli::Detector detector) : detector_(detector) {}

    Vamp::Plugin::ParameterList Descriptors() const;
    float Get(const std::string& identifier) const;
    void Set(const std::string& identifier, float value);

    int FrameSize() const { return kFrameSizes[frameIndex_]; }
    double MaxFreq() const { return maxFreq_; }
    double A4() const { return a4_; }

    cli::Detector Detector() const { return detector_; }

  private:
    cli::Detector detector_;
    std::size_t frameIndex_ = kFrameSizes.size() - 1;
    double maxFreq_ = 2000.0;
    double a4_ = 440.0;
};

}  // namespace vamp
