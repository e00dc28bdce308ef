#pragma once

#include <vamp-sdk/Plugin.h>

#include <array>
#include <cstddef>
#include <string>

namespace vamp {

// The parameters every plugin of the library takes: the analysis frame, the
// upper frequency of the spectrum and, for the detectors that name notes, A4.
class FrameSettings {
  public:
    static constexpr std::array<int, 4> kFrameSizes{256, 512, 1024, 2048};

    explicit FrameSettings(bool withA4) : withA4_(withA4) {}

    Vamp::Plugin::ParameterList Descriptors() const;
    float Get(const std::string& identifier) const;
    void Set(const std::string& identifier, float value);

    int FrameSize() const { return kFrameSizes[frameIndex_]; }
    double MaxFreq() const { return maxFreq_; }
    double A4() const { return a4_; }

  private:
    bool withA4_;
    std::size_t frameIndex_ = kFrameSizes.size() - 1;
    double maxFreq_ = 2000.0;
    double a4_ = 440.0;
};

}  // namespace vamp
