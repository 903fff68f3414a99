#pragma once

#include "features/docker/data/datasources/docker_datasource.h"
#include "features/docker/data/datasources/volume_probe.h"
#include "features/docker/data/models/docker_category_usage_model.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace zazo {

// How long each Docker command may take before its run counts as failed. A wedged engine
// makes `docker` hang; the reports compute every volume's size, so their limits stay
// generous: on expiry a running engine would read as stopped.
struct DockerCommandLimits {
    std::chrono::milliseconds quick{std::chrono::seconds(10)}; // which, pgrep, open
    // osascript asking Docker Desktop to quit. Its first run waits while the system asks the
    // user whether this program may control Docker (the Automation prompt).
    std::chrono::milliseconds automation{std::chrono::seconds(120)};
    std::chrono::milliseconds summary{std::chrono::seconds(60)};
    std::chrono::milliseconds verbose{std::chrono::seconds(180)};
    std::chrono::milliseconds prune{std::chrono::minutes(15)};
    std::chrono::milliseconds openFiles{std::chrono::seconds(10)}; // lsof on a disk image
};

// Finds Docker Desktop or Colima, measures it, and prunes or resets it. Holds no state
// between calls; every call measures afresh.
class DockerDatasourceImpl final : public DockerDatasource {
public:
    // `applicationsFolder` is where Docker.app is looked for; tests point it elsewhere.
    explicit DockerDatasourceImpl(QString applicationsFolder = QStringLiteral("/Applications"),
                                  DockerCommandLimits limits = {}, VolumeProbe probe = VolumeProbe());

    QCoro::Task<DockerUsageModel> getDockerUsage() override;
    QCoro::Task<DockerInventoryEntity> getInventory() override;
    QCoro::Task<DockerPruneResult> pruneDocker() override;
    QCoro::Task<DockerResetResult> resetDiskImage() override;
    QCoro::Task<DockerQuitResult> quitDockerApp() override;
    QCoro::Task<> openDockerApp() override;

private:
    // A copy of what the coroutines need, taken before their first wait: the data source
    // may be released while a command runs.
    struct Setup {
        QString applicationsFolder;
        DockerCommandLimits limits;
        VolumeProbe probe;
    };

    static QString home();
    // Where the data folder is, and what could not be read while looking for it.
    struct DataFolder {
        QString path;       // empty when none was found or the search was refused
        QString refusedPath; // the settings file or folder the system refused to let us read
    };
    // What lsof said about one disk image.
    struct OpenFilesCheck {
        enum class Answer { nobody, inUse, failed } answer = Answer::failed;
        QString errorLine; // failed: why, as the tool put it
    };

    static QCoro::Task<bool> isInstalled(Setup setup);
    static DataFolder resolveDataFolder();
    static QString resolveDiskImage(const QString &folder);
    static QCoro::Task<bool> dockerAppRunning(Setup setup);
    // Nobody only when lsof answered clearly that no process holds `file` open.
    static QCoro::Task<OpenFilesCheck> checkOpenFiles(QString file, Setup setup);
    static QCoro::Task<std::optional<QList<DockerCategoryUsageModel>>> dockerSystemDf(Setup setup);

    Setup setup_;
};

} // namespace zazo
