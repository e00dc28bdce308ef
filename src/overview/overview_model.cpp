/*
 * Ties one background computation to the workspace's current sound. Follow compares the last input
 * with the form and restarts on a difference, Draw and Describe show the newest published data,
 * and the write hook stops the worker before a block is changed in place. These methods share
 * input_, refusal_ and layout_ without a lock, so they belong on one thread.
 */
#include "overview/overview_model.h"

#include <utility>

using workspace::TFormMain;

namespace overview {

OverviewModel::OverviewModel(TFormMain& form, int threads, std::function<void()> published)
    : form_(form), computation_(threads, std::move(published)) {
    // Stop() joins the worker, so no thread of the computation reads the block once the write
    // begins; the flag makes the next Follow() start again even if nothing else differs.
    form_.beforeSoundWrite = [this] {
        computation_.Stop();
        soundWritten_ = true;
    };
}

OverviewModel::~OverviewModel() {
    // The hook captures `this`, so it must not outlive the model.
    form_.beforeSoundWrite = nullptr;
    computation_.Stop();
}

bool OverviewModel::Follow(int width, int height) {
    const PictureLayout layout = LayoutFor(width, height);
    // Only the width decides what is computed; a new height is only drawn anew.
    const bool widened = layout.PlotWidth() != layout_.PlotWidth();
    layout_ = layout;
    const bool changed = !input_ || soundWritten_ || InputChanged(*input_, form_);
    if (!widened && !changed) {
        return false;
    }
    soundWritten_ = false;
    computation_.Stop();
    refusal_ = OverviewRefusal(form_);
    // Kept even when the sound is refused, so that the next call has something to compare the form
    // with.
    input_ = TakeInput(form_);
    if (refusal_) {
        return false;
    }
    computation_.Start(*input_, layout_.PlotWidth());
    return true;
}

void OverviewModel::Stop() {
    computation_.Stop();
    input_.reset();
}

void OverviewModel::Draw(views::Canvas& canvas) const {
    // After a refusal Latest() may still hold the results of an earlier sound.
    const std::shared_ptr<const OverviewData> shown = refusal_ ? nullptr : Data();
    PictureOptions options;
    options.maxFreq = form_.fftMaxFreq;
    options.preciseContour = true;
    options.windowContour = windowReading_;
    options.marker = Marker();
    // As wide as the frame now is, also before a computation with that frame
    // size has published.
    options.markerFrames = form_.frameSize;
    DrawOverview(shown.get(), layout_, options, canvas);
}

void OverviewModel::ScrollToColumn(int x) {
    const std::int32_t blockAlign = form_.BlockAlign();
    form_.PlayScrollBar.UserScroll(
        OffsetAtColumn(layout_, form_.dataLen / blockAlign, form_.frameSize, blockAlign, x));
}

std::string OverviewModel::Describe(int x) const {
    const std::shared_ptr<const OverviewData> shown = Data();
    return shown && !refusal_ ? DescribeColumn(*shown, layout_, x) : std::string{};
}

}  // namespace overview
