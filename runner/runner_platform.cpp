#include "runner_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>
#include <QStyleHints>

namespace zazo {

RunnerPlatform::RunnerPlatform(QObject *parent) : Platform(parent) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    dark_ = QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this](Qt::ColorScheme scheme) {
        const bool dark = scheme == Qt::ColorScheme::Dark;
        if (dark == dark_) return;
        dark_ = dark;
        Q_EMIT appearanceChanged(dark_);
    });
#else
    // Before Qt 6.5 the system's appearance shows only in its palette, and a switch arrives
    // as a theme change sent to every window.
    dark_ = systemLooksDark();
    QCoreApplication::instance()->installEventFilter(this);
#endif
}

bool RunnerPlatform::eventFilter(QObject *watched, QEvent *event) {
    // Every window gets the theme change: look once, after they all have.
    if (event->type() == QEvent::ThemeChange && !refreshPending_) {
        refreshPending_ = true;
        QMetaObject::invokeMethod(this, &RunnerPlatform::refreshAppearance, Qt::QueuedConnection);
    }
    return Platform::eventFilter(watched, event);
}

bool RunnerPlatform::systemLooksDark() {
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

void RunnerPlatform::refreshAppearance() {
    refreshPending_ = false;
    // App has set its own palette over the system's: lift it for a moment to see the system's.
    const QPalette applied = QGuiApplication::palette();
    QGuiApplication::setPalette(QPalette());
    const bool dark = systemLooksDark();
    QGuiApplication::setPalette(applied);
    if (dark == dark_) return;
    dark_ = dark;
    Q_EMIT appearanceChanged(dark_);
}

QCoro::Task<QString> RunnerPlatform::appVersion() { co_return QStringLiteral(ZAZO_APP_VERSION); }

bool RunnerPlatform::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

QString RunnerPlatform::standardDirectory(StandardDirectory which) {
    switch (which) {
    case StandardDirectory::downloads:
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    case StandardDirectory::temporary:
        return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    }
    return {};
}

} // namespace zazo
