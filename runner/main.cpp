/*
 * Starts the program: process-wide settings come first, then the display check, then the
 * application, its platform and the main window, and the event loop's result becomes the exit
 * status.
 */
#include "app_delegate.h"
#include "main_window.h"
#include "main_window_close.h"
#include "open_file_limit.h"
#include "runner_platform.h"
#include "termination_signals.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    zazo::TerminationSignals::install();
    // Before anything opens files: the walks size their descriptor budget from this limit.
    zazo::raiseOpenFileLimit();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifndef Q_OS_MACOS
        std::fprintf(stderr, "Corvane Zazo needs a display: start it inside a desktop session or under Xvfb "
                             "(xvfb-run), or set QT_QPA_PLATFORM=offscreen.\n");
        return 2;
#endif
    }
    QApplication app(argc, argv);
    zazo::AppDelegate delegate(app);
    zazo::RunnerPlatform platform;
    zazo::MainWindow window(platform);
    window.show();
    // Needs the application to exist, and as the last local it is destroyed first, while the
    // window and the application are still there.
    zazo::MainWindowClose closeButton(window);
    return app.exec();
}
