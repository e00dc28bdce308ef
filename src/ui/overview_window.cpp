#include "ui/overview_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/overview_exports.h"
#include "ui/overview_view.h"

using workspace::TFormMain;

namespace ui {

namespace {

constexpr int kPollMilliseconds = 40;
constexpr int kProgressSteps = 1000;
constexpr QSize kFirstSize{900, 420};
constexpr QSize kSmallestSize{420, 220};

const QString kOpenKey = QStringLiteral("overview/open");

const QString kSettingsName = QStringLiteral("Quenmora");

}  // namespace

bool OverviewWasOpen() {
    const QSettings settings(kSettingsName, kSettingsName);
    return settings.value(kOpenKey, false).toBool();
}

void RememberOverviewOpen(bool open) {
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(kOpenKey, open);
}

OverviewWindow::OverviewWindow(TFormMain& form, int threads, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      view_(new OverviewView(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      export_(new QToolButton(this)) {
    setObjectName(QStringLiteral("OverviewWindow"));
    setWindowTitle(QStringLiteral("全体 — Quenmora"));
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

    AddExportMenu();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(export_);
    bottom->addWidget(status_, 1);
    bottom->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    // The computing thread only asks for a look; everything else happens here.
    model_ = std::make_unique<overview::OverviewModel>(form_, threads, [this] {
        QMetaObject::invokeMethod(
            this, [this] { FollowWorkspace(); }, Qt::QueuedConnection);
    });
    // A new canvas holds nothing yet.
    view_->SetOnResize([this] {
        drawn_ = {};
        FollowWorkspace();
    });
    view_->SetOnPick([this](int x) {
        model_->ScrollToColumn(x);
        FollowWorkspace();
    });
    view_->SetOnHover([this](int x) {
        hoverX_ = x;
        ShowStatus();
    });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { FollowWorkspace(); });
}

OverviewWindow::~OverviewWindow() = default;

const QImage& OverviewWindow::Picture() const {
    return view_->Image();
}

void OverviewWindow::FollowWorkspace() {
    if (!isVisible()) {
        return;
    }
    model_->Follow(view_->width(), view_->height());
    const std::shared_ptr<const overview::OverviewData> data = model_->Data();
    const DrawnFrom now{data,
                        model_->Marker(),
                        form_.frameSize,
                        form_.fftMaxFreq,
                        model_->Generation(),
                        model_->Refusal().has_value(),
                        view_->size()};
    if (now != drawn_) {
        drawn_ = now;
        model_->Draw(view_->Canvas());
    }
    ShowStatus();
}

void OverviewWindow::AddExportMenu() {
    export_->setObjectName(QStringLiteral("OverviewExport"));
    export_->setText(QStringLiteral("書き出し"));
    export_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(export_);
    for (const OverviewExport what : {OverviewExport::NotesMidi, OverviewExport::NotesCsv,
                                      OverviewExport::ContourCsv, OverviewExport::Picture}) {
        menu->addAction(ExportCaption(what), this, [this, what] {
            const QString path =
                QFileDialog::getSaveFileName(this, ExportCaption(what), {}, ExportFilter(what));
            std::string error;
            if (!path.isEmpty() &&
                !WriteOverviewExport(what, *model_, form_, view_->width(), view_->height(),
                                     path.toStdString(), error)) {
                QMessageBox::warning(this, QStringLiteral("Quenmora"),
                                     path + QStringLiteral(": ") + QString::fromStdString(error));
            }
        });
    }
    export_->setMenu(menu);
    export_->setEnabled(false);
}

void OverviewWindow::ShowStatus() {
    const std::shared_ptr<const overview::OverviewData> data = model_->Data();
    export_->setEnabled(data && data->complete && !model_->Refusal());
    const overview::Progress progress = model_->Progress();
    const bool computing = model_->Computing() && progress.total > 0;
    progress_->setVisible(computing);
    if (computing) {
        progress_->setValue(static_cast<int>(progress.done * kProgressSteps / progress.total));
    }
    QString text;
    if (model_->Refusal()) {
        text = QStringLiteral("表示できません: ") + QString::fromStdString(*model_->Refusal());
    } else if (const std::string hovered = model_->Describe(hoverX_); !hovered.empty()) {
        text = QString::fromStdString(hovered);
    } else if (computing) {
        text = QStringLiteral("計算中…");
    }
    status_->setText(text);
}

void OverviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    poll_.start();
    FollowWorkspace();
}

void OverviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    poll_.stop();
    model_->Stop();
    drawn_ = {};
}

void OverviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (onClosed_) {
        onClosed_();
    }
}

}  // namespace ui
