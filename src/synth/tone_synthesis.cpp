#include "synth/tone_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/harmonic_count.h"
#include "common/rounding.h"

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kClipThreshold = 28672.0;
constexpr double kClipVolumeFactor = 0.8;

struct Partial {
    double angleFactor;  // 2 pi F j, the angle per sample before the division by the rate
    double level;
    double phase;
};

// The harmonics that sound, in increasing order, so the sample loops skip nothing.
class SoundingPartials {
  public:
    SoundingPartials(const ToneRecipe& recipe, std::int32_t sampleRate)
        : rate_(static_cast<double>(sampleRate)) {
        const int limit = std::clamp(recipe.harmLimit, 0, common::kHarmonicCount);
        for (int j = 1; j <= limit; ++j) {
            if (recipe.harmAmp[j] != 0) {
                partials_[count_++] = {kTwoPi * recipe.baseFrequency * j,
                                       static_cast<double>(recipe.harmAmp[j]), recipe.harmPhase[j]};
            }
        }
    }

    double Term(const Partial& partial, std::int32_t n) const {
        return partial.level * std::sin(partial.angleFactor * n / rate_ + partial.phase);
    }

    double BodySum(std::int32_t n) const {
        double sum = 0.0;
        for (std::size_t k = 0; k < count_; ++k) {
            sum = sum + Term(partials_[k], n);
        }
        return sum;
    }

    // The gain is applied to the running sum after every term, not once to the total, so that
    // the lower harmonics die away faster than the higher ones.
    double FadeSum(std::int32_t n, double gain) const {
        double sum = 0.0;
        for (std::size_t k = 0; k < count_; ++k) {
            sum = (sum + Term(partials_[k], n)) * gain * gain;
        }
        return sum;
    }

  private:
    double rate_;
    std::array<Partial, common::kHarmonicCount> partials_{};
    std::size_t count_ = 0;
};

// Keeps the low 16 bits: fade samples have no clip guard and may wrap.
void WriteSample(std::span<std::uint8_t> out, std::int32_t n, double value) {
    const auto sample = static_cast<std::uint16_t>(common::RoundEven(value));
    out[2 * static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(sample & 0xFF);
    out[2 * static_cast<std::size_t>(n) + 1] = static_cast<std::uint8_t>(sample >> 8);
}

}  // namespace

std::int32_t SynthesizeTone(std::span<std::uint8_t> out, std::int32_t byteCount,
                            std::int32_t sampleRate, const ToneRecipe& recipe,
                            std::int32_t volume) {
    const auto usableBytes =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(byteCount, 0, std::ssize(out)));
    const std::int32_t sampleCount = usableBytes / 2;
    const std::int32_t fadeLen = std::clamp(recipe.fadeLen, 1, sampleCount + 1);
    const std::int32_t lastBodySample = sampleCount - fadeLen;
    const SoundingPartials partials(recipe, sampleRate);

    for (std::int32_t n = 0; n <= lastBodySample;) {
        const double value = volume * partials.BodySum(n);
        if (std::fabs(value) > kClipThreshold) {
            volume = common::RoundEven32(kClipVolumeFactor * volume);
            n = 0;
            continue;
        }
        WriteSample(out, n, value);
        ++n;
    }
    for (std::int32_t n = lastBodySample + 1; n < sampleCount; ++n) {
        const double gain = static_cast<double>(sampleCount - n) / fadeLen;
        WriteSample(out, n, volume * partials.FadeSum(n, gain));
    }
    return volume;
}

}  // namespace synth
