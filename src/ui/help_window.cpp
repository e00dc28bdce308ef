/*
 * Shows the HelpText string in a dialog that sizes itself to its content. The constructor ends
 * with Renew, which later callers use again to rebuild the text from the same menu; that menu is
 * held by reference and must still exist then.
 */
#include "ui/help_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/help_text.h"

namespace ui {

HelpWindow::HelpWindow(const CommandMenu& commands, QWidget* parent)
    : QDialog(parent), commands_(commands), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Quenmora ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    // As tall as the text, which grows with the commands.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText);
    // A wrapped label gets its height from its width, so a fixed width settles the size of the
    // dialog.
    text_->setFixedWidth(520);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    Renew();
}

void HelpWindow::Renew() {
    text_->setText(HelpText(commands_));
}

}  // namespace ui
