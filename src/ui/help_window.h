#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLabel;

namespace ui {

class CommandMenu;

// The short help (see HelpText) in the language of the window. It stays open
// beside the window.
class HelpWindow final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(HelpWindow)

  public:
    HelpWindow(const CommandMenu& commands, QWidget* parent);

    // The help anew, with the commands added since.
    void Renew();

  private:
    const CommandMenu& commands_;
    QLabel* text_;
};

}  // namespace ui
