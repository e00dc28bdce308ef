#include "ui/form_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMoveEvent>
#include <QScreen>
#include <QUrl>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "main/messages.h"
#include "ui/overview_window.h"
#include "ui/tuner_settings_store.h"
#include "ui/tuner_window.h"
#include "ui/ui_fonts.h"
#include "wavfile/sound_file_types.h"

using workspace::Dialogs;
using workspace::Environment;
using workspace::TFormMain;

namespace ui {

namespace {

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 573;

void SleepFor(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The local file a drag carries, when it is a single sound file.
std::optional<QString> DroppedSoundFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !wavfile::HasSoundFileExtension(url.fileName().toStdString())) {
        return std::nullopt;
    }
    return url.toLocalFile();
}

}  // namespace

FormMain::FormMain(Dialogs& dialogs, audio::OutputDevice& waveOut, audio::InputDevice& waveIn,
                   QWidget* parent)
    : QWidget(parent), form_(Environment{dialogs, waveOut, waveIn, SleepFor}) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8(workspace::messages::kTitle));
    // A fixed border with only the close box: no minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(UiFont());
    setAcceptDrops(true);

    BuildViews();
    BuildReadoutAndFiles();
    BuildToneControls();
    BuildMixer();
    BuildKeyboard();
    BuildTimer();
    BuildCommands();
    BuildOverviewCommand();
    BuildTunerCommand();

    qApp->installEventFilter(this);
    form_.FormCreate();
    ShowTips();
}

FormMain::~FormMain() {
    // Before the workspace goes: the overview reads it.
    delete overview_;
    delete tuner_;
    qApp->removeEventFilter(this);
}

void FormMain::ShowCentred() {
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
    show();
    if (OverviewWasOpen()) {
        OpenOverview();
    }
    if (TunerWasOpen()) {
        OpenTuner();
    }
}

void FormMain::Dispatch(const std::function<void()>& handler) {
    {
        const TFormMain::HandlerScope scope(form_);
        handler();
    }
    ShowSettingTips();
    if (form_.quitRequested) {
        QCoreApplication::quit();
    }
}

std::function<void()> FormMain::HandlerFor(void (TFormMain::*method)()) {
    return [this, method] { Dispatch([this, method] { (form_.*method)(); }); };
}

bool FormMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        focusWithOwnDialog_ = QApplication::activeModalWidget() != nullptr;
        Dispatch([this] { form_.WindowActivationChanged(); });
    } else if (event->type() == QEvent::WindowActivate) {
        // The focus coming back from one of this window's own dialogs is no
        // switch of the user's: it reaches the window only after the dialog
        // has returned, and would end the recording its answer just started.
        if (!std::exchange(focusWithOwnDialog_, false)) {
            Dispatch([this] { form_.WindowActivationChanged(); });
        }
    }
    return QWidget::event(event);
}

void FormMain::moveEvent(QMoveEvent* event) {
    Dispatch([this] { form_.WindowMoved(); });
    QWidget::moveEvent(event);
}

void FormMain::closeEvent(QCloseEvent* event) {
    const TFormMain::HandlerScope scope(form_);
    if (!form_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    CloseOverviewWithWindow();
    CloseTunerWithWindow();
    form_.FormClose();
    event->accept();
}

void FormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedSoundFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void FormMain::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> name = DroppedSoundFile(event->mimeData())) {
        event->acceptProposedAction();
        OpenFile(*name);
    }
}

void FormMain::OpenFile(const QString& name) {
    const std::string path = QFile::encodeName(name).toStdString();
    // A file that cannot be opened has said so itself.
    Dispatch([this, &path] { static_cast<void>(form_.OpenDroppedFile(path)); });
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    // A completion may have changed a setting since the last handler ran.
    if (event->type() == QEvent::ToolTip) {
        ShowSettingTips();
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    // A key press travels up from the focus widget to its parents; it is
    // taken once, where it starts, and only for this window.
    QWidget* const focus = QApplication::focusWidget();
    QWidget* const target = static_cast<QWidget*>(watched);
    if (target != (focus != nullptr ? focus : this) || target->window() != this) {
        return false;
    }
    const QList<uint> typed = static_cast<QKeyEvent*>(event)->text().toUcs4();
    for (const uint character : typed) {
        Dispatch([this, character] { form_.FormKeyPress(static_cast<char32_t>(character)); });
    }
    // The control with the focus still gets the key.
    return false;
}

}  // namespace ui
