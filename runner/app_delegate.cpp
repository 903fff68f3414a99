#include "app_delegate.h"

#include "core/app_constants.h"
#include "termination_signals.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace zazo {

#ifndef Q_OS_MACOS
namespace {
// Read as PNG outright: an icon loaded by file name first asks every image plug-in whether it
// reads the file, loading each of them, for a format Qt reads itself.
QImage readPng(const QString &path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace
#endif

AppDelegate::AppDelegate(QApplication &app) : QObject(&app) {
    QApplication::setApplicationName(AppConstants::appName);
    QApplication::setApplicationDisplayName(AppConstants::appName);
    QApplication::setApplicationVersion(QStringLiteral(ZAZO_APP_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
#ifndef Q_OS_MACOS
    // The bundle's icon file serves on macOS; elsewhere the window and the desktop entry
    // carry the icon.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(readPng(QStringLiteral(":/icons/icon_32x32@2x.png")))));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAZO_BUNDLE_IDENTIFIER));
#endif
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);
    new TerminationSignals(this);
}

} // namespace zazo
