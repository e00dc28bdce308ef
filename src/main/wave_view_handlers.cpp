// The waveform view: clearing, the time grid, the traces and its handlers.

#include "main/tformmain.h"
#include "views/clear_view.h"
#include "views/click_time.h"
#include "views/grid.h"
#include "views/wave_trace.h"

namespace workspace {

void TFormMain::ClearView(PaintBox& box) {
    views::ClearView(box.Canvas());
}

void TFormMain::DrawTimeGrid(std::uint32_t sampleRate, std::int32_t gridStep,
                             std::int32_t labelStep, PaintBox& box) {
    views::DrawTimeGrid(sampleRate, gridStep, labelStep, frameSize, box.Canvas());
}

void TFormMain::DrawWave(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                         std::int32_t channelCount, std::int32_t bitsPerSample, PaintBox& box) {
    // Without samples the view keeps just what was drawn before, such as the grid.
    if (!HasSampleData()) {
        return;
    }
    // The bar runs backwards: its highest position gives gain 1, and each step below adds one.
    // With Max() at 10, position 7 gives 4.
    const int gain = ScrollBarWaveTimes.Max() - ScrollBarWaveTimes.Position() + 1;
    if (!views::DrawWave(n, FrameBytes(buffer, offset), channelCount, bitsPerSample, gain,
                         box.Canvas())) {
        // The flag is only lowered here; a trace that succeeds does not raise it again.
        levelOk = false;
    }
}

void TFormMain::PaintBoxGraPaint() {
    if (playing || recording) {
        return;
    }
    // The trace comes last so that it lies over the grid.
    ClearView(PaintBoxGra);
    DrawTimeGrid(waveFormat.nSamplesPerSec, waveGridStep, waveLabelStep, PaintBoxGra);
    DrawWave(frameSize, pwavedata.get(), position, waveFormat.nChannels, waveFormat.wBitsPerSample,
             PaintBoxGra);
}

void TFormMain::ScrollBarWaveTimesScroll(std::int32_t& newPosition) {
    // The trace reads the gain from the bar, so the bar takes the new position first.
    ScrollBarWaveTimes.SetPosition(newPosition);
    // This returns at once during playback or recording, yet the bar keeps its position, and the
    // next DrawWave takes the gain from it.
    PaintBoxGraPaint();
}

void TFormMain::PaintBoxGraMouseDown(MouseButton button, int x, int /*y*/) {
    if (button != MouseButton::Left || playing || recording) {
        return;
    }
    views::DrawClickTime(x, frameSize, waveFormat.nSamplesPerSec, PaintBoxGra.Canvas());
}

std::span<const std::uint8_t> TFormMain::FrameBytes(const SampleBlock* buffer,
                                                    std::int32_t offset) const {
    if (buffer == nullptr || offset < 0) {
        return {};
    }
    // The current sound may be shorter than its block, so SoundBytes() bounds it; another block
    // counts whole. The null test has to come before this dereference.
    const std::span<const std::uint8_t> valid =
        buffer == pwavedata.get() ? SoundBytes() : std::span<const std::uint8_t>(*buffer);
    // subspan must not be given an offset past the end.
    if (static_cast<std::size_t>(offset) >= valid.size()) {
        return {};
    }
    return valid.subspan(static_cast<std::size_t>(offset));
}

}  // namespace workspace
