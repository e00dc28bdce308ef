// The transform of one 2048-point frame beside FFTW's complex transform of the
// same frame, the window and the detection on their own, and the whole analysis
// of one frame as a refresh runs it. Then the reading of one frame by
// frames::FrameAnalyser (window, transform, detection and any exact fallback)
// at several sizes, on the frames of a sound, certified beside exact, and
// FFTW's complex transform of each size. Prints how many times slower the
// exact transform is than FFTW (target: at most 8), the certified reading of a
// 2048-point frame against FFTW's transform (target: at most 3) and the share
// of frames that fell back to the exact path.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/detect_pitch.h"
#include "analysis/fast_spectrum.h"
#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"
#include "common/harmonic_count.h"
#include "common/rounding.h"
#include "frames/frame_analyser.h"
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

// A sound of 16 frames of the largest size: a 196 Hz sawtooth gliding up a
// fifth with some noise, 16-bit mono at 44.1 kHz, or a click every 701
// samples, the sound that falls back most.
std::vector<std::uint8_t> BenchSound(bool clicks) {
    constexpr std::int32_t kFrames = 16 * 8192;
    std::vector<std::uint8_t> data;
    std::uint32_t noise = 1;
    double phase = 0.0;
    for (std::int32_t i = 0; i < kFrames; ++i) {
        noise = noise * 1664525U + 1013904223U;
        double value = 0.0;
        if (clicks) {
            value = i % 701 == 233 ? 30000.0 : 0.0;
        } else {
            phase += 196.0 * (1.0 + 0.5 * i / kFrames) / 44100.0;
            value = 8000.0 * (2.0 * (phase - std::floor(phase)) - 1.0) +
                    (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 60.0;
        }
        testsupport::AppendSample16(data, static_cast<std::int16_t>(common::RoundEven(value)));
    }
    return data;
}

frames::FrameAnalysisSettings BenchSettings(std::int32_t n) {
    const auto cutBin = static_cast<std::uint32_t>(common::RoundEven32(58.0L * (n - 1) / 44100));
    return {{10.0, 58, cutBin, 2000.0, n, 44100, 44100, true}, 1, 16};
}

// Frames at a hop of n/4 through the sound, as analyze --hop reads them.
void ReadFrames(benchmark::State& state, bool certified, bool clicks) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::vector<std::uint8_t> sound = BenchSound(clicks);
    analysis::SpectrumBuffers workspace;
    if (!analysis::AllocateSpectrumBuffers(workspace, 8192)) {
        state.SkipWithError("no memory for the buffers");
        return;
    }
    frames::FrameAnalyser analyser(workspace);
    const frames::FrameAnalysisSettings settings = BenchSettings(n);
    const std::int32_t last = static_cast<std::int32_t>(sound.size()) - 2 * n;
    std::int32_t offset = 0;
    analysis::PeakTable table;
    for (auto _ : state) {
        if (certified) {
            benchmark::DoNotOptimize(analyser.Analyse(settings, sound, offset));
        } else {
            frames::FrameReading reading;
            analysis::WindowChannel(workspace, n, sound, offset, 0, 1, 16);
            static_cast<void>(analysis::TransformFrame(workspace, n));
            reading.outcome = analysis::DetectPitch(workspace, settings.detection, table,
                                                    reading.pitch, reading.harmAmp);
            benchmark::DoNotOptimize(reading);
        }
        offset = offset + n / 2 > last ? 0 : offset + n / 2;
    }
    if (certified) {
        const frames::PathCounts& counts = analyser.Counts();
        state.counters["fallback_%"] =
            100.0 * static_cast<double>(counts.exact) /
            static_cast<double>(std::max<std::int64_t>(1, counts.certified + counts.exact));
    }
}

void BmCertifiedFrame(benchmark::State& state) {
    ReadFrames(state, true, false);
}
BENCHMARK(BmCertifiedFrame)->Arg(256)->Arg(1024)->Arg(2048)->Arg(8192);

void BmExactFrame(benchmark::State& state) {
    ReadFrames(state, false, false);
}
BENCHMARK(BmExactFrame)->Arg(256)->Arg(1024)->Arg(2048)->Arg(8192);

void BmCertifiedClickFrame(benchmark::State& state) {
    ReadFrames(state, true, true);
}
BENCHMARK(BmCertifiedClickFrame)->Arg(2048);

void BmFftwOfSize(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    fftw_complex* in = fftw_alloc_complex(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(n));
    fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_BACKWARD, FFTW_MEASURE);
    const std::vector<std::uint8_t> sound = BenchSound(false);
    for (std::int32_t i = 0; i < n; ++i) {
        in[i][0] = static_cast<std::int16_t>(sound[2 * i] | (sound[2 * i + 1] << 8));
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
BENCHMARK(BmFftwOfSize)->Arg(256)->Arg(1024)->Arg(2048)->Arg(8192);

// Keeps the time per iteration of every plain run (not the aggregates) so the
// ratio can be printed after the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.run_name.function_name +
                                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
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
    const double ours = reporter.Fastest("BmTransformFrame");
    const double fftw = reporter.Fastest("BmFftwComplex");
    if (ours > 0.0 && fftw > 0.0) {
        const double ratio = ours / fftw;
        std::printf("TransformFrame / FFTW (2048 points, fastest runs): %.1f (target <= 8) %s\n",
                    ratio, ratio <= 8.0 ? "target met" : "TARGET MISSED");
    }
    for (const char* size : {"256", "1024", "2048", "8192"}) {
        const double certified = reporter.Fastest(std::string("BmCertifiedFrame/") + size);
        const double exact = reporter.Fastest(std::string("BmExactFrame/") + size);
        const double transform = reporter.Fastest(std::string("BmFftwOfSize/") + size);
        if (certified > 0.0 && exact > 0.0 && transform > 0.0) {
            std::printf(
                "%s points: certified frame / FFTW transform %.2f, exact frame / certified %.1f\n",
                size, certified / transform, exact / certified);
        }
    }
    benchmark::Shutdown();
    return 0;
}
