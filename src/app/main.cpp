// The desktop program: one window on the desktop's sound devices.

#include <QApplication>
#include <QString>
#include <memory>

#include "audio/qt/qt_devices.h"
#include "main/tformmain.h"
#include "ui/form_main.h"
#include "ui/qt_dialogs.h"
#include "ui/ui_fonts.h"
#include "wavfile/size_limit.h"

int main(int argc, char* argv[]) {
    wavfile::FailWritesPastTheSizeLimit();
    // Qt reads its own options (-platform and the like) from the arguments;
    // the program itself takes none.
    QApplication application(argc, argv);
    const QString title = QString::fromUtf8(TFormMain::kTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("quenmora"));
    QApplication::setFont(ui::UiFont());

    const std::unique_ptr<audio::OutputDevice> waveOut = audio::MakeQtOutputDevice();
    const std::unique_ptr<audio::InputDevice> waveIn = audio::MakeQtInputDevice();
    ui::QtDialogs dialogs;
    ui::FormMain window(dialogs, *waveOut, *waveIn);
    dialogs.setParentWindow(&window);
    window.showCentred();
    return QApplication::exec();
}
