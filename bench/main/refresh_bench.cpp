// The full refresh of one stereo 16-bit frame of 2048 sample frames: both
// views drawn onto in-memory canvases, both channels transformed, the pitch
// and harmonic detection, the mixer, the read-out and the keys. Playback
// repeats the live variant every 200 ms, so the figure that matters is the
// share of that period.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "main/tformmain.h"
#include "support/sample_bytes.h"
#include "support/workspace.h"

using workspace::TFormMain;

namespace {

// A sung-like stereo sound: a 220 Hz tone with falling harmonics on the left,
// 330 Hz on the right.
void PutStereoVoice(TFormMain& form, int frames) {
    form.pwavedata->assign(static_cast<std::size_t>(frames) * 4, 0);
    for (int n = 0; n < frames; ++n) {
        for (int channel = 0; channel < 2; ++channel) {
            const double base = channel == 0 ? 220.0 : 330.0;
            double v = 0;
            for (int h = 1; h <= 8; ++h) {
                v += 6000.0 / h * std::sin(2 * std::numbers::pi * base * h * n / 22050.0);
            }
            const auto sample = static_cast<std::int16_t>(std::lround(v / 2));
            testsupport::PutSample16(*form.pwavedata, 4 * n + 2 * channel, sample);
        }
    }
    form.dataLen = frames * 4;
    form.channels = 2;
    form.waveFormat.nChannels = 2;
    form.waveFormat.nBlockAlign = 4;
    form.waveFormat.nAvgBytesPerSec = 22050 * 4;
    form.realSound = true;
    form.ResetView();
}

void BmRefreshStereoFrame(benchmark::State& state) {
    testsupport::Workspace workspace;
    TFormMain& form = workspace.form;
    PutStereoVoice(form, 22050);

    for (auto _ : state) {
        workspace.graCanvas.Clear();
        workspace.fftCanvas.Clear();
        form.RefreshFrame();
        benchmark::DoNotOptimize(form.pitch);
    }
}
BENCHMARK(BmRefreshStereoFrame)->Unit(benchmark::kMicrosecond);

// A repaint of the spectrum view, as a gain scroll or a new pixel ratio asks
// for: the grid and the marks of the frame on show.
void BmRepaintSpectrum(benchmark::State& state) {
    testsupport::Workspace workspace;
    TFormMain& form = workspace.form;
    PutStereoVoice(form, 22050);

    for (auto _ : state) {
        workspace.fftCanvas.Clear();
        form.PaintBoxFftPaint();
        benchmark::DoNotOptimize(form.threshold);
    }
}
BENCHMARK(BmRepaintSpectrum)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
