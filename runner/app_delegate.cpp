#include "app_delegate.h"

#include "termination_signals.h"

#include <QApplication>

namespace zazo {

AppDelegate::AppDelegate(QApplication &app) : QObject(&app) {
    QApplication::setApplicationName(QStringLiteral("Corvane Zazo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane Zazo"));
    QApplication::setApplicationVersion(QStringLiteral(ZAZO_APP_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);
    new TerminationSignals(this);
}

} // namespace zazo
