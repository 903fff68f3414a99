#include "app_delegate.h"

#include "core/app_constants.h"
#include "termination_signals.h"

#include <QApplication>

namespace zazo {

AppDelegate::AppDelegate(QApplication &app) : QObject(&app) {
    QApplication::setApplicationName(AppConstants::appName);
    QApplication::setApplicationDisplayName(AppConstants::appName);
    QApplication::setApplicationVersion(QStringLiteral(ZAZO_APP_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);
    new TerminationSignals(this);
}

} // namespace zazo
