// The longest tone the mixer can ask for (3 s, all twenty harmonics, 22050 Hz) in one call, next
// to a loop that makes the same number of sin() calls over the same angles and nothing else. The
// ratio of the two shows what the synthesis costs beyond its sine evaluations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/harmonic_count.h"
#include "synth/mix_time.h"
#include "synth/tone_synthesis.h"

namespace {

constexpr std::int32_t kRate = 22050;
constexpr std::int32_t kLongestPosition = 30;
constexpr double kBase = 100.0;

synth::ToneRecipe FullRecipe() {
    synth::ToneRecipe recipe{};
    recipe.baseFrequency = kBase;
    recipe.harmLimit = common::kHarmonicCount;
    recipe.fadeLen = synth::FadeLength(kRate, kLongestPosition);
    for (int j = 1; j <= common::kHarmonicCount; ++j) {
        recipe.harmAmp[j] = 100;
        recipe.harmPhase[j] = 0.3 * j;
    }
    return recipe;
}

void BmLongestTone(benchmark::State& state) {
    const synth::ToneRecipe recipe = FullRecipe();
    const std::int32_t bytes = synth::MixBufferBytes(kLongestPosition);
    std::vector<std::uint8_t> tone(static_cast<std::size_t>(bytes));
    for (auto _ : state) {
        // Volume 10 keeps twenty full harmonics (at most 20000) below the clip guard, so each
        // call is exactly one pass.
        benchmark::DoNotOptimize(synth::SynthesizeTone(tone, bytes, kRate, recipe, 10));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (bytes / 2));
}

void BmBareSines(benchmark::State& state) {
    const std::int32_t samples = synth::MixBufferBytes(kLongestPosition) / 2;
    const double angleStep = 2.0 * std::numbers::pi * kBase / kRate;
    for (auto _ : state) {
        double sum = 0.0;
        for (std::int32_t n = 0; n < samples; ++n) {
            for (int j = 1; j <= common::kHarmonicCount; ++j) {
                sum += std::sin(angleStep * j * n + 0.3 * j);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

BENCHMARK(BmLongestTone)->Unit(benchmark::kMillisecond);
BENCHMARK(BmBareSines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
