/*
 * Builds the alert once, in the constructor, as a fixed-width column of icon, title, message and
 * two buttons. Every way out ends in QDialog's accept or reject: clicks are connected to them
 * directly, while Return and Escape pass through keyPressEvent to act, which looks up the
 * configured action. The options are kept for the dialog's lifetime because the key actions are
 * read at each key press.
 */
#include "widgets/alert_dialog.h"

#include "widgets/filled_button.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {
namespace {
constexpr int kWidth = 300;
constexpr int kButtonHeight = 34;
} // namespace

AlertDialog::AlertDialog(Options options, QWidget *parent)
    : QDialog(parent), options_(std::move(options)), icon_(new QLabel), confirm_(nullptr), cancel_(nullptr) {
    // The dialog must be created with new, and a caller must not use its pointer after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(options_.title);
    setFixedWidth(kWidth);

    auto *column = new QVBoxLayout(this);
    // The side margins leave 300 - 20 - 20 = 260 pixels for the labels. The message height below
    // is computed for that same width, so change the two together.
    column->setContentsMargins(20, 22, 20, 18);
    column->setSpacing(10);

    icon_->setObjectName(QStringLiteral("alertIcon"));
    icon_->setText(MaterialIcon::glyph(options_.icon));
    icon_->setFont(MaterialIcon::font(options_.iconSize));
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setFixedHeight(options_.iconSize);
    icon_->setAccessibleName(options_.confirmStyle == ConfirmStyle::destructive ? QStringLiteral("Atenção")
                                                                                : QStringLiteral("Informação"));
    Tones::setColor(*icon_, options_.iconTone);
    column->addWidget(icon_);

    auto *title = new QLabel(options_.title);
    title->setObjectName(QStringLiteral("alertTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // A font sized in pixels reports -1 here, and adding 1 would give the invalid size 0; such a
    // font only becomes bold.
    if (titleFont.pointSizeF() > 0) titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    title->setFont(titleFont);
    column->addWidget(title);

    auto *message = new QLabel(options_.message);
    message->setObjectName(QStringLiteral("alertMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    // Markup in the message is shown literally instead of being interpreted.
    message->setTextFormat(Qt::PlainText);
    // A fixed-width dialog does not ask its wrapped labels for their height: a long message
    // would be cut. Reserve what it needs at the dialog's width.
    message->setMinimumHeight(message->heightForWidth(kWidth - 40));
    column->addWidget(message);
    column->addSpacing(8);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    cancel_ = new QPushButton(options_.cancelText);
    cancel_->setObjectName(QStringLiteral("alertCancel"));
    cancel_->setMinimumHeight(kButtonHeight);
    confirm_ = new FilledButton(options_.confirmText, options_.confirmStyle == ConfirmStyle::destructive
                                                          ? Tone::red()
                                                          : Tone::blue());
    confirm_->setObjectName(QStringLiteral("alertConfirm"));
    confirm_->setMinimumHeight(kButtonHeight);
    for (QPushButton *button : {cancel_, confirm_}) {
        // Return is this dialog's business (below), never whichever button has the focus.
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    if (options_.returnKey == KeyAction::confirm) confirm_->setDefault(true);
    if (options_.returnKey == KeyAction::cancel) cancel_->setDefault(true);
    column->addLayout(buttons);

    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The safe choice has the keyboard focus, so Space on an unread alert removes nothing.
    (options_.confirmStyle == ConfirmStyle::destructive ? cancel_ : confirm_)->setFocus();
}

// With KeyAction::nothing neither branch runs and the dialog stays open.
void AlertDialog::act(KeyAction action) {
    if (action == KeyAction::confirm) accept();
    else if (action == KeyAction::cancel) reject();
}

void AlertDialog::keyPressEvent(QKeyEvent *event) {
    // Enter on the number pad carries KeypadModifier, so it counts as plain. With Shift or another
    // modifier the key goes to QDialog instead.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            act(options_.returnKey);
            // Accepted even when the action is nothing; otherwise the key would go on to QDialog's
            // own handling, where Escape rejects.
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            act(options_.escapeKey);
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace zazo
