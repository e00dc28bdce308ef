#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/tformmain.h"
#include "overview/overview_computation.h"
#include "overview/overview_picture.h"

namespace overview {

// The overview of the workspace's current sound, kept in step with it: the
// window that shows it calls Follow() whenever the workspace may have
// changed, draws it, and hands it the user's clicks. Everything the overview
// does to the workspace goes through the play scroll bar, as a user's scroll.
class OverviewModel {
  public:
    // `published` is called on a computing thread whenever new results are
    // ready to be drawn.
    OverviewModel(workspace::TFormMain& form, int threads, std::function<void()> published);
    ~OverviewModel();
    OverviewModel(const OverviewModel&) = delete;
    OverviewModel& operator=(const OverviewModel&) = delete;

    // Starts a new computation when the sound, a detection setting or the
    // picture's width changed since the last; true when it did. The size is
    // that of the picture the overview is drawn on.
    bool Follow(int width, int height);
    // Ends the running computation, as when the window closes; the next
    // Follow() starts afresh.
    void Stop();

    // Why there is nothing to show, or nothing.
    const std::optional<std::string>& Refusal() const { return refusal_; }
    const PictureLayout& Layout() const { return layout_; }
    // The newest results; null while the first pass computes.
    std::shared_ptr<const OverviewData> Data() const { return computation_.Latest(); }
    overview::Progress Progress() const { return computation_.Progress(); }
    bool Computing() const { return computation_.Running(); }
    std::uint64_t Generation() const { return computation_.Generation(); }
    OverviewComputation& Computation() { return computation_; }

    // The byte offset of the frame on show: where the play scroll bar stands.
    std::int32_t Marker() const { return form_.PlayScrollBar.Position(); }

    // Whether the window's detection is drawn beside the precise contour.
    void ShowWindowReading(bool shown) { windowReading_ = shown; }
    bool WindowReadingShown() const { return windowReading_; }

    // The picture with the frame on show marked, on a canvas of the size last followed.
    void Draw(views::Canvas& canvas) const;
    // A click or drag at column `x`: the play scroll bar is scrolled to the
    // frame centred there, with everything its scroll handler refuses.
    void ScrollToColumn(int x);
    // What the picture says at column `x`.
    std::string Describe(int x) const;

  private:
    workspace::TFormMain& form_;
    OverviewComputation computation_;
    std::optional<OverviewInput> input_;
    std::optional<std::string> refusal_;
    PictureLayout layout_;
    bool soundWritten_ = false;
    bool windowReading_ = false;
};

}  // namespace overview
