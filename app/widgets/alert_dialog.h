#pragma once

#include "widgets/tone.h"

#include <QDialog>
#include <QPalette>

class QLabel;
class QPushButton;

namespace zazo {

// A small modal alert in the Mac manner: a large icon, a bold title, a message, and a
// confirm and a cancel button side by side. Open it with open() (window-modal, no nested
// event loop) and connect to accepted() (confirmed) and rejected() (cancelled or closed).
// It deletes itself once closed.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    enum class ConfirmStyle { normal, destructive };
    enum class KeyAction { nothing, confirm, cancel };

    struct Options {
        char16_t icon = 0;                          // a MaterialIcon codepoint
        Tone iconTone;                              // the text colour unless set
        int iconSize = 52;                          // pixels
        QString title;
        QString message;
        QString confirmText;
        // Destructive: filled in system red. Normal: filled in system blue.
        ConfirmStyle confirmStyle = ConfirmStyle::normal;
        QString cancelText = QStringLiteral("Cancelar");
        // What Return (and Enter) and Escape do. The button that Return presses is shown as
        // the default one. A destructive alert should leave Return to cancel or to nothing.
        KeyAction returnKey = KeyAction::confirm;
        KeyAction escapeKey = KeyAction::cancel;
    };

    explicit AlertDialog(Options options, QWidget *parent = nullptr);

    QPushButton *confirmButton() const { return confirm_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void act(KeyAction action);

    Options options_;
    QLabel *icon_;
    QPushButton *confirm_;
    QPushButton *cancel_;
};

} // namespace zazo
