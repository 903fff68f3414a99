#include "app_delegate.h"

#include "core/app_constants.h"
#include "termination_signals.h"

#include <QApplication>
#include <QIcon>

namespace zazo {

AppDelegate::AppDelegate(QApplication &app) : QObject(&app) {
    QApplication::setApplicationName(AppConstants::appName);
    QApplication::setApplicationDisplayName(AppConstants::appName);
    QApplication::setApplicationVersion(QStringLiteral(ZAZO_APP_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
#ifndef Q_OS_MACOS
    // The bundle's icon file serves on macOS; elsewhere the window and the desktop entry
    // carry the icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/icon_256x256.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAZO_BUNDLE_IDENTIFIER));
#endif
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);
    new TerminationSignals(this);
}

} // namespace zazo
