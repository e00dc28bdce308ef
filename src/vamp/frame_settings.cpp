/*
 * Describes, reads and writes the parameters a host may set, keyed by identifier. The detector
 * chosen at construction decides which second parameter exists beside the frame size. Set brings
 * each value into its range before keeping it, so the plain getters can hand it out unchecked.
 */
#include "vamp/frame_settings.h"

#include <algorithm>
#include <cmath>

#include "pitch/note_naming.h"

namespace vamp {

namespace {

constexpr float kLowestMaxFreq = 100.0F;
constexpr float kHighestMaxFreq = 22050.0F;
constexpr auto kLowestA4 = static_cast<float>(pitch::kLowestA4Hz);
constexpr auto kHighestA4 = static_cast<float>(pitch::kHighestA4Hz);

Vamp::Plugin::ParameterDescriptor Parameter(std::string identifier, std::string name,
                                            std::string unit, float min, float max,
                                            float defaultValue) {
    Vamp::Plugin::ParameterDescriptor descriptor;
    descriptor.identifier = std::move(identifier);
    descriptor.name = std::move(name);
    descriptor.unit = std::move(unit);
    descriptor.minValue = min;
    descriptor.maxValue = max;
    descriptor.defaultValue = defaultValue;
    return descriptor;
}

}  // namespace

Vamp::Plugin::ParameterList FrameSettings::Descriptors() const {
    // The value is an index into kFrameSizes, not a size: it runs from 0 to 3, and the default 3
    // means 2048 samples. The defaults here and below repeat the members' initial values and must
    // stay equal to them.
    Vamp::Plugin::ParameterDescriptor frame = Parameter("framesize", "Frame size", "samples", 0.0F,
                                                        static_cast<float>(kFrameSizes.size() - 1),
                                                        static_cast<float>(kFrameSizes.size() - 1));
    frame.description = "Sample frames per analysis frame";
    frame.isQuantized = true;
    frame.quantizeStep = 1.0F;
    // One name for each step, in index order, so that a host can offer 256 to 2048 instead of 0 to
    // 3.
    for (const int size : kFrameSizes) {
        frame.valueNames.push_back(std::to_string(size));
    }
    Vamp::Plugin::ParameterList list{frame};

    if (detector_ == cli::Detector::Window) {
        Vamp::Plugin::ParameterDescriptor maxFreq =
            Parameter("maxfreq", "Upper frequency", "Hz", kLowestMaxFreq, kHighestMaxFreq, 2000.0F);
        maxFreq.description = "Upper frequency of the spectrum, which bounds the pitch search";
        list.push_back(maxFreq);
    } else {
        Vamp::Plugin::ParameterDescriptor a4 =
            Parameter("a4", "A4", "Hz", kLowestA4, kHighestA4, 440.0F);
        a4.description = "The pitch of A4, from which notes and cents are counted";
        list.push_back(a4);
    }
    return list;
}

// A parameter that belongs to the other detector reads as 0, just like an unknown identifier.
float FrameSettings::Get(const std::string& identifier) const {
    if (identifier == "framesize") {
        return static_cast<float>(frameIndex_);
    }
    if (identifier == "maxfreq" && detector_ == cli::Detector::Window) {
        return static_cast<float>(maxFreq_);
    }
    if (identifier == "a4" && detector_ == cli::Detector::Precise) {
        return static_cast<float>(a4_);
    }
    return 0.0F;
}

void FrameSettings::Set(const std::string& identifier, float value) {
    if (identifier == "framesize") {
        // Rounded, then clamped: 1.6 becomes 2, which is 1024 samples, and 7 becomes 3. A negative
        // value becomes 0 before the cast to an unsigned type, and FrameSize relies on the index
        // being in range.
        const float index =
            std::clamp(std::nearbyint(value), 0.0F, static_cast<float>(kFrameSizes.size() - 1));
        frameIndex_ = static_cast<std::size_t>(index);
    } else if (identifier == "maxfreq" && detector_ == cli::Detector::Window) {
        // Clamped but not rounded: 50 becomes 100, while 1234.5 stays.
        maxFreq_ = std::clamp(value, kLowestMaxFreq, kHighestMaxFreq);
    } else if (identifier == "a4" && detector_ == cli::Detector::Precise) {
        a4_ = std::clamp(value, kLowestA4, kHighestA4);
    }
}

}  // namespace vamp
