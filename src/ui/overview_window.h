#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "main/read_side.h"
#include "overview/overview_model.h"

class QLabel;
class QProgressBar;
class QAction;

namespace ui {

class OverviewView;

// Whether the overview was open when the program last ended, and remembering it.
bool OverviewWasOpen();
void RememberOverviewOpen(bool open);

// The whole current sound in a window of its own: its level, its pitch
// contour (the precise detector's, and the window's beside it when chosen)
// and its harmonic levels over time, with the frame on show marked.
// A click or a drag in it scrolls the main window as its scroll bar would.
// It keeps in step with the workspace through its notices: after each, and
// as soon as a computation publishes, it looks once the event is handled.
// While a computation runs, a timer moves the progress bar; it reads the
// computation, never the workspace.
class OverviewWindow final : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(OverviewWindow)

  public:
    OverviewWindow(workspace::ReadSide& workspace, int threads, QWidget* parent);
    ~OverviewWindow() override;

    overview::OverviewModel& Model() { return *model_; }
    const QImage& Picture() const;
    const QProgressBar& ProgressBar() const { return *progress_; }
    // The items of the window's menu that write the notes, the contour and
    // the picture to files, enabled once the overview is complete.
    const QList<QAction*>& ExportActions() const { return exports_; }

    // Brings the picture in line with the workspace now.
    void FollowWorkspace();

    // Called when the user closes the window.
    void SetOnClosed(std::function<void()> handler) { onClosed_ = std::move(handler); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // What the picture was last drawn from.
    struct DrawnFrom {
        std::shared_ptr<const overview::OverviewData> data;
        std::int32_t marker = -1;
        std::int32_t frameSize = 0;
        double maxFreq = 0.0;
        std::uint64_t generation = 0;
        bool refused = false;
        std::optional<overview::PitchRange> pitchRange;
        bool windowReading = false;
        QSize size;
        bool operator==(const DrawnFrom&) const = default;
    };

    void ShowStatus();
    // A FollowWorkspace() once the event now handled is over; several
    // notices of one event bring one.
    void FollowSoon();
    void AddExportMenu();
    // The switch, in the window's menu, that draws the window's detection
    // beside the precise contour; remembered from one run to the next.
    void AddWindowReadingSwitch();

    workspace::ReadSide& workspace_;
    OverviewView* view_;
    QProgressBar* progress_;
    QLabel* status_;
    QList<QAction*> exports_;
    std::unique_ptr<overview::OverviewModel> model_;
    bool followPending_ = false;
    QTimer progressTimer_;
    DrawnFrom drawn_;
    int hoverX_ = -1;
    std::function<void()> onClosed_;
};

}  // namespace ui
