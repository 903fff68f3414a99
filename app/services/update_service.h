#pragma once

#include "core/state/providers.h"
#include "core/wait_schedule.h"
#include "services/update_info.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zazo {

// Where the update check and the update dialog reach the outside world. The defaults are
// the real ones: the maker's server, the system's `open`, and the ordinary quit path.
struct UpdateEnvironment {
    QUrl manifestUrl = defaultManifestUrl();
    QUrl downloadPageUrl = defaultDownloadPageUrl();
    QString openProgram = QStringLiteral("/usr/bin/open");
    // Ends the application with the given status once the installer is open.
    std::function<void(int)> exitApplication = quitApplication;
    // The download's silence limit and the delay before the exit.
    WaitSchedule waits;

    static QUrl defaultManifestUrl();
    static QUrl defaultDownloadPageUrl();
    // Status 0 leaves as Quit does: every window is closed, then the event loop ends.
    static void quitApplication(int status);
};

// Finds out whether a newer version has been published and offers it. The home window asks
// once after its first frame (force false) and again on every use of the menu command.
// Silent for the user: up to date or failed, nothing is shown.
class UpdateService {
public:
    // The whole answer of the manifest request must arrive within this time.
    static constexpr std::chrono::milliseconds kManifestTimeLimit{4000};

    explicit UpdateService(UpdateEnvironment environment = {});
    virtual ~UpdateService() = default;

    // `context` is the home window the offer opens over; nothing is shown once it is off
    // screen. Never throws: every failure is logged here. Checks are not serialised: each
    // forced check runs, and each that finds a newer version opens its own dialog.
    virtual QCoro::Task<> checkAndPrompt(QPointer<QWidget> context, bool force);

    // The published record when it is newer than the running version, otherwise nothing.
    // Never throws; failures other than a non-200 status are logged.
    QCoro::Task<std::optional<UpdateInfo>> checkForUpdates();

    // Opens the update dialog for `info` over `context`.
    virtual void showUpdateDialog(QWidget *context, const UpdateInfo &info);

    // See zazo::isNewerVersion.
    static bool isNewerVersion(const QString &latest, const QString &current);


protected:
    bool hasChecked_ = false;

private:
    UpdateEnvironment environment_;
};

extern const Provider<std::shared_ptr<UpdateService>> updateServiceProvider;

} // namespace zazo
