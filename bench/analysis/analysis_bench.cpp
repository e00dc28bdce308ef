// The transform of one 2048-point frame beside FFTW's complex transform of the
// same frame, the window and the detection on their own, and the whole analysis
// of one frame as a refresh runs it. Prints how many times slower the transform
// is than FFTW (target: at most 8).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/detect_pitch.h"
#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"
#include "common/harmonic_count.h"
#include "support/sample_bytes.h"

namespace {

constexpr std::int32_t kFrame = 2048;
constexpr double kRate = 22050.0;

// 16-bit mono samples of a 220 Hz tone with its second and third harmonic.
std::vector<std::uint8_t> TestFrame() {
    std::vector<std::uint8_t> data;
    for (std::int32_t i = 0; i < kFrame; ++i) {
        const double t = 2.0 * std::numbers::pi * i / kRate;
        const double value = 10000.0 * std::sin(220.0 * t) + 5000.0 * std::sin(440.0 * t) +
                             2500.0 * std::sin(660.0 * t);
        testsupport::AppendSample16(data, static_cast<std::int16_t>(std::nearbyint(value)));
    }
    return data;
}

analysis::SpectrumBuffers WindowedBuffers(const std::vector<std::uint8_t>& data) {
    analysis::SpectrumBuffers buffers;
    analysis::AllocateSpectrumBuffers(buffers, kFrame);
    analysis::WindowChannel(buffers, kFrame, data, 0, 0, 1, 16);
    return buffers;
}

void BmTransformFrame(benchmark::State& state) {
    analysis::SpectrumBuffers buffers = WindowedBuffers(TestFrame());
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::TransformFrame(buffers, kFrame));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BmTransformFrame);

void BmFftwComplex(benchmark::State& state) {
    const analysis::SpectrumBuffers buffers = WindowedBuffers(TestFrame());
    fftw_complex* in = fftw_alloc_complex(kFrame);
    fftw_complex* out = fftw_alloc_complex(kFrame);
    // Planning with FFTW_MEASURE overwrites the arrays, so the frame goes in afterwards.
    fftw_plan plan = fftw_plan_dft_1d(kFrame, in, out, FFTW_BACKWARD, FFTW_MEASURE);
    for (std::int32_t i = 0; i < kFrame; ++i) {
        in[i][0] = buffers.fftIn[i];
        in[i][1] = 0.0;
    }
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BmFftwComplex);

void BmWindowChannel(benchmark::State& state) {
    const std::vector<std::uint8_t> data = TestFrame();
    analysis::SpectrumBuffers buffers = WindowedBuffers(data);
    for (auto _ : state) {
        analysis::WindowChannel(buffers, kFrame, data, 0, 0, 1, 16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BmWindowChannel);

// The detection of one frame with the settings of a refresh after playback.
struct FrameDetection {
    analysis::DetectionSettings settings{10.0, 58, 5, 2000.0, kFrame, 22050, 22050, true};
    analysis::PeakTable table;
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};

    analysis::DetectOutcome Run(const analysis::SpectrumBuffers& buffers) {
        return analysis::DetectPitch(buffers, settings, table, pitch, levels);
    }
};

void BmDetectPitch(benchmark::State& state) {
    analysis::SpectrumBuffers buffers = WindowedBuffers(TestFrame());
    analysis::TransformFrame(buffers, kFrame);
    FrameDetection detection;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detection.Run(buffers));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BmDetectPitch);

void BmAnalyseFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> data = TestFrame();
    analysis::SpectrumBuffers buffers;
    analysis::AllocateSpectrumBuffers(buffers, kFrame);
    FrameDetection detection;
    for (auto _ : state) {
        analysis::WindowChannel(buffers, kFrame, data, 0, 0, 1, 16);
        analysis::TransformFrame(buffers, kFrame);
        benchmark::DoNotOptimize(detection.Run(buffers));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BmAnalyseFrame);

// Keeps the time per iteration of every plain run (not the aggregates) so the
// ratio can be printed after the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.run_name.function_name;
                const double time = run.GetAdjustedRealTime();
                const auto known = fastest_.find(name);
                if (known == fastest_.end() || time < known->second) {
                    fastest_[name] = time;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Fastest(const std::string& name) const {
        const auto found = fastest_.find(name);
        return found == fastest_.end() ? 0.0 : found->second;
    }

  private:
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Fastest("BM_TransformFrame");
    const double fftw = reporter.Fastest("BM_FftwComplex");
    if (ours > 0.0 && fftw > 0.0) {
        const double ratio = ours / fftw;
        std::printf("TransformFrame / FFTW (2048 points, fastest runs): %.1f (target <= 8) %s\n",
                    ratio, ratio <= 8.0 ? "target met" : "TARGET MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
