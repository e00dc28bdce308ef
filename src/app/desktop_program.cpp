#include "app/desktop_program.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "audio/qt/qt_devices.h"
#include "main/messages.h"
#include "ui/form_main.h"
#include "ui/japanese_translations.h"
#include "ui/qt_dialogs.h"
#include "ui/start_arguments.h"
#include "ui/ui_fonts.h"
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

}  // namespace

int RunDesktopProgram(int argc, char* argv[], const std::function<void(ui::FormMain&)>& whenShown) {
    if (const std::optional<QString> information =
            ui::InformationRequested(ArgumentsOf(argc, argv))) {
        std::fputs(qPrintable(*information), stdout);
        return 0;
    }
    wavfile::FailWritesPastTheSizeLimit();
    // Qt takes its own options (-platform and the like) out of the arguments.
    QApplication application(argc, argv);
    const ui::StartRequest request = ui::ParseStartArguments(ArgumentsOf(argc, argv));
    if (!request.complaint.isEmpty()) {
        std::fputs(qPrintable(ui::UsageFailureText(request.complaint)), stderr);
        return kUsageStatus;
    }
    const QString title = QString::fromUtf8(workspace::messages::kTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("quenmora"));
    QApplication::setFont(ui::UiFont());
    ui::InstallJapaneseTranslations(application);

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
