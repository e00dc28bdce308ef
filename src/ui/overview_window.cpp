/*
 * Shows an overview of the workspace's sound, kept current while the window is visible. Workspace
 * notices, the model's threads and user actions all lead to FollowWorkspace, which lets the model
 * catch up, redraws if something drawn has changed, and ends in ShowStatus. Notices and thread
 * calls pass through the event queue, so drawing stays on the window's thread. Hiding the window
 * stops the computation and showing it starts following again.
 */
#include "ui/overview_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include "overview/overview_texts.h"
#include "ui/overview_exports.h"
#include "ui/overview_view.h"
#include "ui/program_settings.h"
#include "ui/translated_text.h"
#include "ui/window_placement.h"
#include "ui/workspace_signals.h"

namespace ui {

namespace {

// The bar counts in thousandths of the work, whatever the total is.
constexpr int kProgressSteps = 1000;
constexpr int kProgressMilliseconds = 40;
constexpr QSize kFirstSize{900, 420};
constexpr QSize kSmallestSize{kLeastSideWindowWidth, 200};

const QString kOpenKey = QStringLiteral("overview/open");
const QString kPitchRangeKey = QStringLiteral("overview/pitchRange");
const QString kWindowReadingKey = QStringLiteral("overview/windowReading");

// The zoom of the pitch axis the user last chose; the whole axis before.
std::optional<overview::PitchRange> RememberedPitchRange() {
    const QList<QVariant> range = StoredSetting(kPitchRangeKey).toList();
    // A setting never stored, or stored without a range, gives a list that does not hold two
    // values, which means the whole axis.
    if (range.size() != 2) {
        return std::nullopt;
    }
    return overview::PitchRange{range[0].toDouble(), range[1].toDouble()};
}

// The range is kept as a list of low and high, in the order RememberedPitchRange reads them. No
// range is stored as an empty QVariant.
void RememberPitchRange(const std::optional<overview::PitchRange>& range) {
    StoreSetting(kPitchRangeKey,
                 range ? QVariant(QList<QVariant>{range->low, range->high}) : QVariant());
}

}  // namespace

bool OverviewWasOpen() {
    return StoredSetting(kOpenKey, false).toBool();
}

void RememberOverviewOpen(bool open) {
    StoreSetting(kOpenKey, open);
}

// The workspace is held by reference and must outlive the window. The handlers are connected while
// the window is still hidden, so nothing is computed until it is first shown.
OverviewWindow::OverviewWindow(workspace::ReadSide& workspace, int threads, QWidget* parent)
    : QWidget(parent, Qt::Window),
      workspace_(workspace),
      view_(new OverviewView(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("OverviewWindow"));
    setWindowTitle(tr("全体 — Quenmora"));
    setMinimumSize(kSmallestSize);
    resize(kFirstSize);
    view_->setObjectName(QStringLiteral("OverviewPicture"));
    progress_->setObjectName(QStringLiteral("OverviewProgress"));
    status_->setObjectName(QStringLiteral("OverviewStatus"));
    progress_->setRange(0, kProgressSteps);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(160);
    // Its coming and going must not resize the picture.
    QSizePolicy keepRoom = progress_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepRoom);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    // The computing thread only asks for a look; everything else happens here.
    model_ = std::make_unique<overview::OverviewModel>(workspace_, threads, [this] {
        // Called from a computing thread, this only queues the work for the window's thread. With
        // the window as context, a call still waiting when the window is destroyed is dropped.
        QMetaObject::invokeMethod(
            this, [this] { FollowWorkspace(); }, Qt::QueuedConnection);
    });
    auto* notices = new WorkspaceSignals(workspace_.Notices(), this);
    // One action can raise several of these notices in a row, so they go through FollowSoon, which
    // folds them into one update.
    for (const auto signal :
         {&WorkspaceSignals::SoundChanged, &WorkspaceSignals::SoundAboutToBeWritten,
          &WorkspaceSignals::SettingsChanged, &WorkspaceSignals::FrameShown}) {
        connect(notices, signal, this, [this] { FollowSoon(); });
    }
    // A new canvas holds nothing yet.
    view_->SetOnResize([this] {
        // Clearing the record makes the comparison in FollowWorkspace fail, which forces a redraw
        // on the new canvas.
        drawn_ = {};
        FollowWorkspace();
    });
    view_->SetOnPick([this](int x) {
        model_->ScrollToColumn(x);
        FollowWorkspace();
    });
    // Hovering changes only the status line, so the picture is not drawn again.
    view_->SetOnHover([this](int x) {
        hoverX_ = x;
        ShowStatus();
    });
    view_->SetOnZoom([this](int y, int steps) {
        model_->ZoomPitch(y, steps);
        // The model is asked for the resulting range instead of working it out here, so what is
        // stored is what is shown.
        RememberPitchRange(model_->ShownPitchRange());
        FollowWorkspace();
    });
    // Applied before the first showing, so the first picture already has the remembered zoom.
    model_->ShowPitchRange(RememberedPitchRange());
    // The context menu lists actions in the order they are added: the switch first, then the
    // separator and the exports.
    AddWindowReadingSwitch();
    AddExportMenu();
    progressTimer_.setInterval(kProgressMilliseconds);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowStatus(); });
}

OverviewWindow::~OverviewWindow() = default;

void OverviewWindow::AddWindowReadingSwitch() {
    auto* windowReading = new QAction(tr("窓の検出も表示(&W)"), this);
    windowReading->setObjectName(QStringLiteral("OverviewWindowReading"));
    windowReading->setCheckable(true);
    // Set before toggled is connected, so restoring the value does not store it again; the model
    // is told directly below.
    windowReading->setChecked(StoredSetting(kWindowReadingKey, false).toBool());
    model_->ShowWindowReading(windowReading->isChecked());
    connect(windowReading, &QAction::toggled, this, [this](bool shown) {
        StoreSetting(kWindowReadingKey, shown);
        model_->ShowWindowReading(shown);
        FollowWorkspace();
    });
    // The window's menu is its context menu: a right click anywhere in it.
    addAction(windowReading);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

const QImage& OverviewWindow::Picture() const {
    return view_->Image();
}

void OverviewWindow::FollowWorkspace() {
    // Returning here keeps a hidden window from starting a computation. Changes missed meanwhile
    // are caught up by showEvent.
    if (!isVisible()) {
        return;
    }
    model_->Follow(view_->width(), view_->height());
    const std::shared_ptr<const overview::OverviewData> data = model_->Data();
    // Holds what the picture depends on. A new influence on the drawing has to be added here too,
    // or a change in it would leave the old picture standing.
    const DrawnFrom now{data,
                        model_->Marker(),
                        model_->FrameSize(),
                        model_->MaxFreq(),
                        model_->Generation(),
                        model_->Refusal().has_value(),
                        model_->ShownPitchRange(),
                        model_->WindowReadingShown(),
                        view_->size()};
    if (now != drawn_) {
        drawn_ = now;
        model_->Draw(view_->Canvas());
    }
    // Runs even without a redraw, since progress and the enabled exports can change while the
    // picture stays the same.
    ShowStatus();
}

// Folds a burst into one call: of three notices before the event loop runs, the first queues the
// update and the other two return at once.
void OverviewWindow::FollowSoon() {
    if (followPending_) {
        return;
    }
    followPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before following, so a notice raised during the update queues another one
            // and is not lost.
            followPending_ = false;
            FollowWorkspace();
        },
        Qt::QueuedConnection);
}

void OverviewWindow::AddExportMenu() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    for (const OverviewExport what : {OverviewExport::NotesMidi, OverviewExport::NotesCsv,
                                      OverviewExport::ContourCsv, OverviewExport::Picture}) {
        auto* item = new QAction(ExportCaption(what), this);
        // Disabled until ShowStatus finds complete data.
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, what] {
            const QString path =
                QFileDialog::getSaveFileName(this, ExportCaption(what), {}, ExportFilter(what));
            std::string error;
            // An empty path means that the dialog was cancelled, and nothing is written or
            // reported. The view's current size becomes the size of an exported picture.
            if (!path.isEmpty() &&
                !WriteOverviewExport(what, *model_, workspace_.CurrentSound(), view_->width(),
                                     view_->height(), path.toStdString(), error)) {
                QMessageBox::warning(this, QStringLiteral("Quenmora"),
                                     path + QStringLiteral(": ") + QString::fromStdString(error));
            }
        });
        addAction(item);
        exports_.append(item);
    }
}

// Brings the export items, progress bar, timer and text in line with the model. It draws nothing,
// so the timer and the mouse can call it often.
void OverviewWindow::ShowStatus() {
    const std::shared_ptr<const overview::OverviewData> data = model_->Data();
    for (QAction* item : exports_) {
        item->setEnabled(data && data->complete && !model_->Refusal());
    }
    const overview::Progress progress = model_->Progress();
    // A total of zero hides the bar and also guards the division below. The timer goes by
    // Computing alone, so it already runs and notices when a total appears.
    const bool computing = model_->Computing() && progress.total > 0;
    // Acts only on a change, since starting a running timer would restart its interval, and
    // frequent hovering could hold back the next tick.
    if (model_->Computing() != progressTimer_.isActive()) {
        if (model_->Computing()) {
            progressTimer_.start();
        } else {
            progressTimer_.stop();
        }
    }
    progress_->setVisible(computing);
    if (computing) {
        // With 30 of 120 done this gives 30 * 1000 / 120 = 250. Multiplying first keeps
        // whole-number division from rounding to zero.
        progress_->setValue(static_cast<int>(progress.done * kProgressSteps / progress.total));
    }
    QString text;
    // The order sets the priority: a refusal hides everything else, a readout under the mouse
    // comes before the computing notice, and with none of them the line is emptied.
    if (model_->Refusal()) {
        text = tr("表示できません: ") + TranslatedText(*model_->Refusal());
    } else if (const std::string hovered = model_->Describe(hoverX_); !hovered.empty()) {
        text = TranslatedWords(hovered, overview::texts::kReadoutWords);
    } else if (computing) {
        text = tr("計算中…");
    }
    status_->setText(text);
}

void OverviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget already counts as visible when this event arrives, so the check in
    // FollowWorkspace passes.
    FollowWorkspace();
}

void OverviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    model_->Stop();
    progressTimer_.stop();
    // Forgetting what was drawn makes the next showing draw afresh.
    drawn_ = {};
}

// Tells the owner about a close, not about every hiding; stopping the work is left to hideEvent.
void OverviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (onClosed_) {
        onClosed_();
    }
}

}  // namespace ui
