#include "overview/overview_model.h"

#include <utility>

using workspace::Notice;

namespace overview {

OverviewModel::OverviewModel(workspace::ReadSide& workspace, int threads,
                             std::function<void()> published)
    : workspace_(workspace),
      frameScrollBar_(workspace.FrameScrollBar()),
      computation_(threads, std::move(published)) {
    subscription_ = workspace_.Notices().Subscribe([this](Notice notice) {
        if (notice == Notice::SoundAboutToBeWritten) {
            computation_.Stop();
        }
        if (notice != Notice::FrameShown) {
            stale_ = true;
        }
    });
}

OverviewModel::~OverviewModel() {
    workspace_.Notices().Unsubscribe(subscription_);
    computation_.Stop();
}

bool OverviewModel::Follow(int width, int height) {
    const PictureLayout layout = LayoutFor(width, height);
    // Only the width decides what is computed; a new height is only drawn anew.
    const bool widened = layout.PlotWidth() != layout_.PlotWidth();
    layout_ = layout;
    if (!widened && !stale_) {
        return false;
    }
    stale_ = false;
    computation_.Stop();
    const workspace::SoundSnapshot sound = workspace_.CurrentSound();
    const workspace::AnalysisSettings settings = workspace_.SettingsInForce();
    frameSize_ = settings.FrameSize();
    maxFreq_ = settings.MaxFreq();
    refusal_ = OverviewRefusal(sound, settings);
    input_ = TakeInput(sound, settings);
    if (refusal_) {
        return false;
    }
    computation_.Start(*input_, layout_.PlotWidth());
    return true;
}

void OverviewModel::Stop() {
    computation_.Stop();
    input_.reset();
    stale_ = true;
}

void OverviewModel::Draw(views::Canvas& canvas) const {
    const std::shared_ptr<const OverviewData> shown = refusal_ ? nullptr : Data();
    PictureOptions options;
    options.maxFreq = maxFreq_;
    options.preciseContour = true;
    options.windowContour = windowReading_;
    options.marker = Marker();
    // As wide as the frame now is, also before a computation with that frame
    // size has published.
    options.markerFrames = frameSize_;
    options.pitchRange = pitchRange_;
    DrawOverview(shown.get(), layout_, options, canvas);
}

void OverviewModel::ZoomPitch(int y, int steps) {
    PictureOptions options;
    options.maxFreq = maxFreq_;
    options.pitchRange = pitchRange_;
    const PitchRange whole = WholePitchRange(maxFreq_);
    const PitchRange zoomed = ZoomedPitchRange(pitchRange_.value_or(whole), whole,
                                               PitchAtRow(layout_, options, y), steps);
    pitchRange_ = zoomed == whole ? std::nullopt : std::optional(zoomed);
}

void OverviewModel::ScrollToColumn(int x) {
    const workspace::SoundSnapshot sound = workspace_.CurrentSound();
    frameScrollBar_.UserScroll(OffsetAtColumn(layout_, sound.SampleFrames(),
                                              workspace_.SettingsInForce().FrameSize(),
                                              sound.BlockAlign(), x));
}

std::string OverviewModel::Describe(int x) const {
    const std::shared_ptr<const OverviewData> shown = Data();
    return shown && !refusal_ ? DescribeColumn(*shown, layout_, x) : std::string{};
}

}  // namespace overview
