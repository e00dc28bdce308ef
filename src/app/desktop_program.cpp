#include "app/desktop_program.h"

#include <QApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "audio/qt/qt_devices.h"
#include "main/messages.h"
#include "ui/form_main.h"
#include "ui/interface_language.h"
#include "ui/qt_dialogs.h"
#include "ui/start_arguments.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "wavfile/size_limit.h"

namespace app {

namespace {

constexpr int kUsageStatus = 2;

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

// The scale factor to start again with when the main window would not fit on
// the screen at the desktop's scale; nothing when it fits.
std::optional<double> LoweredScaleFactor() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const double scale = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const double fitting =
        ui::FittingScale(ui::FormMain::kClientSize, ui::kFrameAllowance, available, scale);
    if (fitting >= scale) {
        return std::nullopt;
    }
    const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    return (factor > 0.0 ? factor : 1.0) * fitting / scale;
}

}  // namespace

int RunDesktopProgram(int argc, char* argv[], const std::function<void(ui::FormMain&)>& whenShown) {
    if (const std::optional<QString> information =
            ui::InformationRequested(ArgumentsOf(argc, argv))) {
        std::fputs(qPrintable(*information), stdout);
        return 0;
    }
    wavfile::FailWritesPastTheSizeLimit();
    // Qt takes its own options (-platform and the like) out of the arguments
    // it is given, so a second start needs them as they came.
    std::vector<char*> firstArguments(argv, argv + argc);
    int firstCount = argc;
    auto application = std::make_unique<QApplication>(firstCount, firstArguments.data());
    if (const std::optional<double> factor = LoweredScaleFactor()) {
        // Qt takes the scale only as it starts.
        application.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor, 'g', 6));
        application = std::make_unique<QApplication>(argc, argv);
    }
    const ui::StartRequest request = ui::ParseStartArguments(QCoreApplication::arguments().mid(1));
    if (!request.complaint.isEmpty()) {
        std::fputs(qPrintable(ui::UsageFailureText(request.complaint)), stderr);
        return kUsageStatus;
    }
    const QString title = QString::fromUtf8(workspace::messages::kTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("quenmora"));
    QApplication::setFont(ui::UiFont());
    ui::InstallLanguage(*application, request.language.value_or(ui::RememberedLanguage()));

    const std::unique_ptr<audio::OutputDevice> waveOut = audio::MakeQtOutputDevice();
    const std::unique_ptr<audio::InputDevice> waveIn = audio::MakeQtInputDevice();
    ui::QtDialogs dialogs;
    ui::FormMain window(dialogs, *waveOut, *waveIn);
    dialogs.SetParentWindow(&window);
    window.ShowCentred();
    if (request.file) {
        // Once the window stands, so that a message about the file opens over it.
        QTimer::singleShot(0, &window, [&window, &request] { window.OpenFile(*request.file); });
    }
    if (whenShown) {
        whenShown(window);
    }
    return QApplication::exec();
}

}  // namespace app
