// The full refresh of one stereo 16-bit frame of 2048 sample frames: both
// views drawn onto in-memory canvases, both channels transformed, the pitch
// and harmonic detection, the mixer, the read-out and the keys. Playback
// repeats the live variant every 200 ms, so the figure that matters is the
// share of that period.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "audio/simulated_sound_system.h"
#include "main/dialogs.h"
#include "main/tformmain.h"
#include "support/recording_canvas.h"

namespace {

class SilentDialogs : public Dialogs {
  public:
    void showMessage(const std::string&, const std::string&) override {}
    ConfirmAnswer confirmOverwrite(const std::string&) override { return ConfirmAnswer::Cancel; }
    ConfirmAnswer confirmSaveRecording(const std::string&) override {
        return ConfirmAnswer::Cancel;
    }
    std::optional<std::string> chooseOpenFile() override { return std::nullopt; }
    std::optional<std::string> chooseSaveFile() override { return std::nullopt; }
};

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
            (*form.pwavedata)[4 * n + 2 * channel] = static_cast<std::uint8_t>(sample & 0xFF);
            (*form.pwavedata)[4 * n + 2 * channel + 1] =
                static_cast<std::uint8_t>((sample >> 8) & 0xFF);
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

void BM_RefreshStereoFrame(benchmark::State& state) {
    SilentDialogs dialogs;
    audio::SimulatedSoundSystem sound;
    views::RecordingCanvas wave{561, 174};
    views::RecordingCanvas spectrum{561, 127};
    TFormMain form(Environment{dialogs, sound.output, sound.input, [](int) {}});
    form.PaintBoxGra.setCanvas(&wave);
    form.PaintBoxFft.setCanvas(&spectrum);
    form.FormCreate();
    PutStereoVoice(form, 22050);

    for (auto _ : state) {
        wave.clear();
        spectrum.clear();
        form.RefreshFrame();
        benchmark::DoNotOptimize(form.pitch);
    }
}
BENCHMARK(BM_RefreshStereoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
