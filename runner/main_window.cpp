#include "main_window.h"

#include "core/app_constants.h"
#include "app_main.h"
#include "core/failure.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>

#include <cstdio>

namespace zazo {

namespace {
QCoro::Task<> startApp(Platform &platform, MainWindow &window) {
    try {
        co_await appMain(platform, window);
    } catch (...) {
        const QByteArray text = failureText(std::current_exception()).toUtf8();
        std::fprintf(stderr, "Corvane Zazo could not start: %s\n", text.constData());
    }
}
} // namespace

const char *const MainWindow::kGeometryKey = "mainWindow/geometry";

MainWindow::MainWindow(Platform &platform, QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(AppConstants::appName);
    setMinimumSize(480, 360);
    placeWindow();
    // Quit (the menu, a termination signal) ends the program without closing the window.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &MainWindow::saveGeometryToSettings);
    startApp(platform, *this);
}

void MainWindow::placeWindow() {
    // restoreGeometry moves a place that lies off every screen (a display since unplugged)
    // back onto one, and refuses data it cannot read.
    const QByteArray saved = QSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved)) return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kContentSize);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kContentSize.boundedTo(available.size()), available));
}

void MainWindow::saveGeometryToSettings() const { QSettings().setValue(QLatin1String(kGeometryKey), saveGeometry()); }

void MainWindow::closeEvent(QCloseEvent *event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    saveGeometryToSettings();
    // Qt's own quit on the last window closed is a posted event that any window shown before
    // its delivery takes back, and the program would go on without a window. The queued call
    // is not taken back.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace zazo
