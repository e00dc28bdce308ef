/*
 * Draws a sound file into a picture file without showing a window. RunPlot computes the overview
 * of the whole file and draws it on a single pane, while RunFrame lends panes of the picture to
 * the workspace's own views and lets them paint themselves. Both make the picture before they open
 * the sound file, so an output that cannot be used is refused before any analysis.
 */
#include "cli/picture_commands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cli/analysis_setup.h"
#include "cli/headless_workspace.h"
#include "cli/program_name.h"
#include "overview/overview_computation.h"
#include "overview/overview_input.h"
#include "overview/overview_picture.h"

using workspace::TFormMain;

namespace cli {

namespace {

constexpr int kPaneGap = 4;
constexpr int kReadoutHeight = 24;
constexpr common::Colour kGapColour = 0x404040;

bool Refused(const std::string& file, const TFormMain& form, std::ostream& err) {
    if (const auto refusal = overview::OverviewRefusal(form)) {
        err << kProgramName << ": " << file << ": " << *refusal << std::endl;
        return true;
    }
    return false;
}

}  // namespace

int RunPlot(const PlotOptions& options, const RasterPictureMaker& raster, std::ostream& err) {
    const std::unique_ptr<views::Picture> picture =
        MakePictureFor(options.output, options.width, options.height, raster, err);
    if (!picture) {
        return 1;
    }
    HeadlessWorkspace workspace(err);
    // The order matters: the refusal is worked out from the form, which holds the file only after
    // a successful opening.
    if (!OpenForAnalysis(workspace, options.file, options.frameSize, options.maxFreq, err) ||
        Refused(options.file, workspace.Form(), err)) {
        return 1;
    }
    const overview::PictureLayout layout = overview::LayoutFor(options.width, options.height);
    overview::OverviewComputation computation(ThreadsToUse(0), nullptr);
    computation.Start(overview::TakeInput(workspace.Form()), layout.PlotWidth());
    // The result is fetched only after this wait, so that the drawing gets the finished overview.
    computation.Wait();

    views::Canvas& canvas = picture->AddPane(0, 0, options.width, options.height);
    overview::PictureOptions drawing;
    drawing.maxFreq = options.maxFreq;
    // Exactly one of the two contours is drawn, the one of the chosen detector.
    drawing.preciseContour = options.detector == Detector::Precise;
    drawing.windowContour = !drawing.preciseContour;
    overview::DrawOverview(computation.Latest().get(), layout, drawing, canvas);
    return SavePicture(*picture, options.output, err) ? 0 : 1;
}

int RunFrame(const FrameOptions& options, const RasterPictureMaker& raster, std::ostream& err) {
    // Declared first, so that the picture's canvases outlive the workspace,
    // which may still draw while it shuts down.
    std::unique_ptr<views::Picture> picture;
    HeadlessWorkspace workspace(err);
    TFormMain& form = workspace.Form();

    // The views at the window's sizes, one above the other, the read-out below.
    const int spectrumTop = form.PaintBoxGra.Height() + kPaneGap;
    const int readoutTop = spectrumTop + form.PaintBoxFft.Height() + kPaneGap;
    const int width = std::max(form.PaintBoxGra.Width(), form.PaintBoxFft.Width());
    const int height = readoutTop + kReadoutHeight;
    picture = MakePictureFor(options.output, width, height, raster, err);
    if (!picture) {
        return 1;
    }
    // Painted first over the whole picture, so that the grey stays visible in the gaps and beside
    // the narrower view.
    views::Canvas& background = picture->AddPane(0, 0, width, height);
    background.SetBrushColour(kGapColour);
    background.FillRect(0, 0, width, height);
    // The views get their canvases before the file is opened, so what they draw from then on lands
    // in the picture.
    form.PaintBoxGra.SetCanvas(
        &picture->AddPane(0, 0, form.PaintBoxGra.Width(), form.PaintBoxGra.Height()));
    form.PaintBoxFft.SetCanvas(
        &picture->AddPane(0, spectrumTop, form.PaintBoxFft.Width(), form.PaintBoxFft.Height()));
    views::Canvas& readout = picture->AddPane(0, readoutTop, width, kReadoutHeight);

    if (!OpenForAnalysis(workspace, options.file, options.frameSize, options.maxFreq, err)) {
        return 1;
    }
    // The scroll bar counts in bytes, and its maximum is known only once the file is open.
    if (options.offset > form.PlayScrollBar.Max()) {
        err << kProgramName << ": " << options.file << ": offset " << options.offset
            << " lies beyond the last full frame, which starts at byte " << form.PlayScrollBar.Max()
            << std::endl;
        return 1;
    }
    // As a user scrolling there: the scroll handler puts the offset on a
    // whole sample frame and refreshes both views.
    form.PlayScrollBar.UserScroll(options.offset);

    readout.SetBrushColour(common::colours::kBlack);
    readout.FillRect(0, 0, width, kReadoutHeight);
    readout.SetTextColour(common::colours::kRed);
    // Read after the scrolling, which brings the caption to the frame at the offset. An empty
    // caption stands for a frame without a pitch and gets the overview's text for that.
    const std::string& pitch = form.LbfftValue.Caption();
    readout.TextOut(4, 5, pitch.empty() ? std::string(overview::kNoPitchText) : pitch + " Hz");
    return SavePicture(*picture, options.output, err) ? 0 : 1;
}

}  // namespace cli
