// The time grid of one frame of 2048 sample frames at an ordinary rate and at
// rates of a few hertz, where the frame spans minutes of grid steps. Every
// redraw of the waveform view draws it, so it must stay far below a frame of
// the screen at any rate.

#include <benchmark/benchmark.h>

#include "support/recording_canvas.h"
#include "views/grid.h"

namespace {

void BmTimeGrid(benchmark::State& state) {
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    views::RecordingCanvas canvas{561, 174};
    for (auto _ : state) {
        canvas.Clear();
        views::DrawTimeGrid(rate, 5, 10, 2048, canvas);
        benchmark::DoNotOptimize(canvas.Ops().size());
    }
}
BENCHMARK(BmTimeGrid)->Arg(22050)->Arg(8000)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
