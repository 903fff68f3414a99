#include "runner_platform.h"

#include <QDesktopServices>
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
        emit appearanceChanged(dark_);
    });
#else
    // Before Qt 6.5 the only public sign of the appearance is the system palette, which
    // App's own palette then covers; changes while running are not visible here.
    dark_ = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
#endif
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
