#include "overview/overview_model.h"

#include <utility>

using workspace::TFormMain;

namespace overview {

OverviewModel::OverviewModel(TFormMain& form, int threads, std::function<void()> published)
    : form_(form), computation_(threads, std::move(published)) {
    form_.beforeSoundWrite = [this] {
        computation_.stop();
        soundWritten_ = true;
    };
}

OverviewModel::~OverviewModel() {
    form_.beforeSoundWrite = nullptr;
    computation_.stop();
}

bool OverviewModel::follow(int width, int height) {
    const PictureLayout layout = LayoutFor(width, height);
    // Only the width decides what is computed; a new height is only drawn anew.
    const bool widened = layout.plotWidth() != layout_.plotWidth();
    layout_ = layout;
    const bool changed = !input_ || soundWritten_ || InputChanged(*input_, form_);
    if (!widened && !changed) {
        return false;
    }
    soundWritten_ = false;
    computation_.stop();
    refusal_ = OverviewRefusal(form_);
    input_ = TakeInput(form_);
    if (refusal_) {
        return false;
    }
    computation_.start(*input_, layout_.plotWidth());
    return true;
}

void OverviewModel::stop() {
    computation_.stop();
    input_.reset();
}

void OverviewModel::draw(views::Canvas& canvas) const {
    const std::shared_ptr<const OverviewData> shown = refusal_ ? nullptr : data();
    PictureOptions options;
    options.maxFreq = form_.fftMaxFreq;
    options.marker = marker();
    // As wide as the frame now is, also before a computation with that frame
    // size has published.
    options.markerFrames = form_.frameSize;
    DrawOverview(shown.get(), layout_, options, canvas);
}

void OverviewModel::scrollToColumn(int x) {
    const std::int32_t blockAlign = form_.blockAlign();
    form_.PlayScrollBar.userScroll(
        OffsetAtColumn(layout_, form_.dataLen / blockAlign, form_.frameSize, blockAlign, x));
}

std::string OverviewModel::describe(int x) const {
    const std::shared_ptr<const OverviewData> shown = data();
    return shown && !refusal_ ? DescribeColumn(*shown, layout_, x) : std::string{};
}

}  // namespace overview
