#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

class Platform;

// Application-wide constants. The maker's details live here, in one place a packager changes;
// `appVersion` is the one value learnt at run time.
class AppConstants {
public:
    AppConstants() = delete;

    static inline const QString appName = QStringLiteral("Corvane Zazo");
    // Credited in the About dialog: the project's developers as a team.
    static inline const QString authorCredit = QStringLiteral("Made by the Corvane Zazo developers");
    static inline const QString profileUrl = QStringLiteral("https://zazo.corvane.app");
    static inline const QString profileLinkText = QStringLiteral("zazo.corvane.app");
    // Host of the maker's download server (version manifest, installers, download page).
    static inline const QString downloadServerHost = QStringLiteral("zazo.corvane.app");

    // The running application's version, as the host reports it; empty until
    // loadPackageInfo() has answered, which start-up awaits before the first frame.
    static const QString &appVersion();

    // Asks the host for the application's version and keeps it for the rest of the run.
    static QCoro::Task<> loadPackageInfo(Platform &platform);

private:
    static QString version_;
};

} // namespace zazo
