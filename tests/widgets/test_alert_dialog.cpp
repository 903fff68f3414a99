/*
 * Drives real AlertDialog objects with simulated clicks and key presses, and checks what they
 * show, which signal they emit and that they delete themselves. removal() supplies the options
 * every test starts from; a test changes only the key actions or the confirm style. Where input is
 * tested, the order is the same: create the dialog over a shown window, attach the spies, open it,
 * then click or type. The spies hold the results, so these can still be read once the dialog is
 * gone.
 */
#include "widgets/alert_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/filled_button.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zazo;

namespace {

using Key = AlertDialog::KeyAction;

// With both keys left at cancel, neither Return nor Escape is set to confirm. No text is given for
// the cancel button, so the Cancelar that the first test expects comes from the dialog itself.
AlertDialog::Options removal(Key returnKey = Key::cancel, Key escapeKey = Key::cancel) {
    AlertDialog::Options options;
    options.icon = MaterialIcon::deleteIcon;
    options.iconTone = Tone::red();
    options.title = QStringLiteral("Remover iOS 17.0 (21A328)?");
    options.message = QStringLiteral("Deseja continuar?");
    options.confirmText = QStringLiteral("Remover");
    options.confirmStyle = AlertDialog::ConfirmStyle::destructive;
    options.returnKey = returnKey;
    options.escapeKey = escapeKey;
    return options;
}

} // namespace

// QTest::addColumn and QFETCH need the enum to be known to Qt's meta-type system. The macro
// specialises a Qt template, so it stays at global scope.
Q_DECLARE_METATYPE(AlertDialog::KeyAction)

class TestAlertDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row, so the dark theme switched on by the first test
    // does not reach the next ones.
    void init() { AppTheme::apply(false); }

    void opensWithoutBlockingAndShowsItsTexts() {
        QWidget window;
        window.show();
        QPointer<AlertDialog> alert = new AlertDialog(removal(), &window);
        alert->open(); // returns at once: a nested event loop would not come back here
        QVERIFY(alert->isVisible());
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Remover iOS 17.0 (21A328)?"));
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), QStringLiteral("Deseja continuar?"));
        QCOMPARE(alert->confirmButton()->text(), QStringLiteral("Remover"));
        QCOMPARE(alert->cancelButton()->text(), QStringLiteral("Cancelar"));
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertIcon"))->palette().color(QPalette::WindowText),
                 SystemColors::red(alert->palette()));
        QCOMPARE(static_cast<FilledButton *>(alert->confirmButton())->fillColor(), SystemColors::red(alert->palette()));

        // Dark appearance recolours the icon and the button.
        AppTheme::apply(true);
        // The new palette may arrive only through the event loop, so this check polls. The
        // expected red comes from the theme, because the dialog's own palette would also match if
        // both had stayed light.
        QTRY_COMPARE(alert->findChild<QLabel *>(QStringLiteral("alertIcon"))->palette().color(QPalette::WindowText),
                     SystemColors::red(AppTheme::palette(true)));
        QCOMPARE(static_cast<FilledButton *>(alert->confirmButton())->fillColor(), SystemColors::red(AppTheme::palette(true)));
    }

    void buttonsCloseAndDeleteIt_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Remover") << true;
        QTest::newRow("Cancelar") << false;
    }
    void buttonsCloseAndDeleteIt() {
        QFETCH(bool, confirm);
        QWidget window;
        window.show();
        QPointer<AlertDialog> alert = new AlertDialog(removal(), &window);
        QSignalSpy accepted(alert, &QDialog::accepted);
        QSignalSpy rejected(alert, &QDialog::rejected);
        alert->open();
        QTest::mouseClick(confirm ? alert->confirmButton() : alert->cancelButton(), Qt::LeftButton);
        QCOMPARE(accepted.size(), confirm ? 1 : 0);
        QCOMPARE(rejected.size(), confirm ? 0 : 1);
        // Waiting runs the event loop, which a deferred deletion needs before the guarded pointer
        // turns null.
        QTRY_VERIFY(alert.isNull());
    }

    void keysDoWhatTheyWereGiven_data() {
        QTest::addColumn<Key>("returnKey");
        QTest::addColumn<Key>("escapeKey");
        QTest::addColumn<int>("pressed");
        // The outcome "open" means that neither signal came and the dialog still shows after the
        // key was pressed on both buttons.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Return confirms") << Key::confirm << Key::cancel << int(Qt::Key_Return) << "accepted";
        QTest::newRow("Enter confirms") << Key::confirm << Key::cancel << int(Qt::Key_Enter) << "accepted";
        QTest::newRow("Return cancels") << Key::cancel << Key::cancel << int(Qt::Key_Return) << "rejected";
        QTest::newRow("Return does nothing") << Key::nothing << Key::cancel << int(Qt::Key_Return) << "open";
        QTest::newRow("Escape cancels") << Key::confirm << Key::cancel << int(Qt::Key_Escape) << "rejected";
        QTest::newRow("Escape does nothing") << Key::confirm << Key::nothing << int(Qt::Key_Escape) << "open";
    }
    void keysDoWhatTheyWereGiven() {
        QFETCH(Key, returnKey);
        QFETCH(Key, escapeKey);
        QFETCH(int, pressed);
        QFETCH(QString, outcome);
        QWidget window;
        window.show();
        QPointer<AlertDialog> alert = new AlertDialog(removal(returnKey, escapeKey), &window);
        QSignalSpy accepted(alert, &QDialog::accepted);
        QSignalSpy rejected(alert, &QDialog::rejected);
        alert->open();
        QVERIFY(QTest::qWaitForWindowExposed(alert));
        // Whichever button has the focus, the key does what the alert was given.
        for (QWidget *target : {static_cast<QWidget *>(alert->cancelButton()), static_cast<QWidget *>(alert->confirmButton())}) {
            // The first press can close the dialog and lead to its deletion, which would leave the
            // second target dangling. Rows that expect "open" go through both buttons; the others
            // are meant to end at the cancel button, even when the key confirms.
            if (!alert || !alert->isVisible()) break;
            target->setFocus();
            QTest::keyClick(target, Qt::Key(pressed));
        }
        QCOMPARE(accepted.size(), outcome == QLatin1String("accepted") ? 1 : 0);
        QCOMPARE(rejected.size(), outcome == QLatin1String("rejected") ? 1 : 0);
        if (outcome == QLatin1String("open")) QVERIFY(alert && alert->isVisible());
    }

    void destructiveAlertFocusesCancel() {
        QWidget window;
        window.show();
        auto *alert = new AlertDialog(removal(), &window);
        QSignalSpy accepted(alert, &QDialog::accepted);
        QSignalSpy rejected(alert, &QDialog::rejected);
        alert->open();
        // QApplication::focusWidget() is null until a window of the application is active, so
        // waiting for exposure would not be enough.
        QVERIFY(QTest::qWaitForWindowActive(alert));
        QCOMPARE(QApplication::focusWidget(), alert->cancelButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(accepted.size(), 0);
        QCOMPARE(rejected.size(), 1);
    }

    void normalConfirmIsBlue() {
        AlertDialog::Options options = removal(Key::confirm);
        options.confirmStyle = AlertDialog::ConfirmStyle::normal;
        // This alert is never opened, so its colour and default button must be ready from the
        // constructor.
        AlertDialog alert(options);
        QCOMPARE(static_cast<FilledButton *>(alert.confirmButton())->fillColor(), SystemColors::blue(alert.palette()));
        QVERIFY(alert.confirmButton()->isDefault());
    }
};

QTEST_MAIN(TestAlertDialog)
#include "test_alert_dialog.moc"
