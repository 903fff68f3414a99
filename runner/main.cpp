#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifndef Q_OS_MACOS
        std::fprintf(stderr, "Corvane Zazo needs a display: start it inside a desktop session or under Xvfb "
                             "(xvfb-run), or set QT_QPA_PLATFORM=offscreen.\n");
        return 2;
#endif
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane Zazo"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
