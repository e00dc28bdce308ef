#include "ui/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <iterator>
#include <string_view>

#include "main/messages.h"
#include "main/tformmain.h"
#include "ui/translated_text.h"
#include "wavfile/sound_file_types.h"

using workspace::ConfirmAnswer;

namespace ui {

namespace {

const QString kWavFilter = QStringLiteral("wav (*.wav)");

// Every type the program opens, in lower and upper case: the dialog matches
// names with case on this system.
QString SoundFilesFilter() {
    QStringList patterns;
    for (const std::string_view extension : wavfile::kSoundFileExtensions) {
        const QString lower = QString::fromUtf8(extension.data(), std::ssize(extension));
        patterns << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
    }
    return QtDialogs::tr("音声ファイル (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// Qt's own dialog rather than the desktop's: its open mode takes a typed name
// of a file that does not exist, and its save mode neither adds an extension
// nor asks about existing files, as the workspace expects.
std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                         const QStringList& filters) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

// A question with the buttons yes, no and cancel; yes is the default and
// Escape cancels.
ConfirmAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& message) {
    QMessageBox box(QMessageBox::Question, caption, message, QMessageBox::NoButton, parent);
    // Action roles keep the buttons in the order they are added on every
    // desktop; the button-box layouts of some desktops would reorder yes, no
    // and cancel.
    QPushButton* yes = box.addButton(QtDialogs::tr("はい(&Y)"), QMessageBox::ActionRole);
    QPushButton* no = box.addButton(QtDialogs::tr("いいえ(&N)"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QtDialogs::tr("キャンセル"), QMessageBox::ActionRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) {
        return ConfirmAnswer::Yes;
    }
    return box.clickedButton() == no ? ConfirmAnswer::No : ConfirmAnswer::Cancel;
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, TranslatedText(caption), TranslatedText(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

ConfirmAnswer QtDialogs::ConfirmOverwrite(const std::string& message) {
    // The question is followed by the name chosen, which stays as it is.
    const std::string_view question = workspace::messages::kConfirmOverwrite;
    const QString text =
        message.starts_with(question)
            ? TranslatedText(question) + QString::fromStdString(message.substr(question.size()))
            : TranslatedText(message);
    return AskYesNoCancel(parent_, tr("確認"), text);
}

ConfirmAnswer QtDialogs::ConfirmSaveRecording(const std::string& message) {
    return AskYesNoCancel(parent_, QString::fromUtf8(workspace::messages::kTitle),
                          TranslatedText(message));
}

std::optional<std::string> QtDialogs::ChooseOpenFile() {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, {SoundFilesFilter(), kWavFilter});
}

std::optional<std::string> QtDialogs::ChooseSaveFile() {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, {kWavFilter});
}

}  // namespace ui
