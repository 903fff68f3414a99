#pragma once

#include "features/docker/data/datasources/docker_datasource.h"

#include "support/gate.h"

#include <qcoro/qcorosignal.h>

namespace zazo::test {

// A Docker data source with canned answers that counts how often each operation was asked.
// With `hold` set, every answer waits until the gate opens (loading, running states).
// Answers are returned as copies: QCoro 0.8's co_return moves out of a member named in it,
// which would leave the canned answer empty for the next call.
class FakeDockerDatasource : public DockerDatasource {
public:
    DockerUsageModel usage;
    DockerInventoryEntity inventory;
    DockerPruneResult pruneResult;
    DockerResetResult resetResult = DockerResetResult::notFound;
    DockerQuitResult quitResult;
    bool hold = false;
    Gate gate;
    int usageCalls = 0;
    int inventoryCalls = 0;
    int pruneCalls = 0;
    int resetCalls = 0;
    int quitCalls = 0;
    int openCalls = 0;

    QCoro::Task<DockerUsageModel> getDockerUsage() override {
        ++usageCalls;
        co_await held();
        co_return DockerUsageModel(usage);
    }
    QCoro::Task<DockerInventoryEntity> getInventory() override {
        ++inventoryCalls;
        co_await held();
        co_return DockerInventoryEntity(inventory);
    }
    QCoro::Task<DockerPruneResult> pruneDocker() override {
        ++pruneCalls;
        co_await held();
        co_return DockerPruneResult(pruneResult);
    }
    QCoro::Task<DockerResetResult> resetDiskImage() override {
        ++resetCalls;
        co_await held();
        co_return DockerResetResult(resetResult);
    }
    QCoro::Task<DockerQuitResult> quitDockerApp() override {
        ++quitCalls;
        co_await held();
        co_return DockerQuitResult(quitResult);
    }
    QCoro::Task<> openDockerApp() override {
        ++openCalls;
        co_await held();
    }

    void release() {
        hold = false;
        gate.open();
    }

private:
    QCoro::Task<> held() {
        if (hold) co_await qCoro(&gate, &Gate::opened);
    }
};

// Docker Desktop running on the system disk: a 64 GiB image holding 18.5 GiB, the engine's
// four categories and two external drives.
inline DockerUsageModel desktopUsage() {
    DockerUsageModel usage;
    usage.installed = true;
    usage.engineReachable = true;
    usage.appRunning = true;
    usage.dataFolder = QStringLiteral("/Users/dev/Library/Containers/com.docker.docker/Data/vms/0/data");
    usage.diskImagePath = usage.dataFolder + QStringLiteral("/Docker.raw");
    usage.actualBytes = qint64(18) * 1024 * 1024 * 1024 + qint64(512) * 1024 * 1024;
    usage.apparentBytes = qint64(64) * 1024 * 1024 * 1024;
    usage.cliDataBytes = qint64(42) * 1024 * 1024;
    usage.volumeMountPoint = QStringLiteral("/System/Volumes/Data");
    usage.volumeFileSystem = QStringLiteral("apfs");
    usage.categories = {
        {QStringLiteral("Images"), 10, 3, 2700000000, 1200000000},
        {QStringLiteral("Containers"), 2, 1, 12300, 0},
        {QStringLiteral("Local Volumes"), 4, 1, 654200000, 523400000},
        {QStringLiteral("Build Cache"), 27, 0, 1050000000, 1050000000},
    };
    usage.externalVolumes = {
        {QStringLiteral("My SSD"), QStringLiteral("/Volumes/My SSD"), QStringLiteral("apfs"), qint64(200) << 30, qint64(931) << 30},
        {QStringLiteral("Backup"), QStringLiteral("/Volumes/Backup"), QStringLiteral("hfs"), qint64(10) << 30, qint64(465) << 30},
    };
    return usage;
}

// The same Mac with Docker Desktop quit: the disk figures stay, the engine's do not.
inline DockerUsageModel stoppedDesktopUsage() {
    DockerUsageModel usage = desktopUsage();
    usage.engineReachable = false;
    usage.appRunning = false;
    usage.categories.clear();
    return usage;
}

// What a developer's engine holds: a database volume no container uses, an anonymous volume
// used twice, images in use and unused, two containers and some build cache.
inline DockerInventoryEntity developerInventory() {
    DockerInventoryEntity inventory;
    inventory.volumes = {
        {QStringLiteral("postgres-data"), 1288490189, 0},
        {QStringLiteral("3f9c2a7d1e8b4c6f0a5d9e2b7c1f4a8d6e3b0c9f2a5d8e1b4c7f0a3d6e9b2c5f"), 412316860, 2},
        {QStringLiteral("node_modules_cache"), 98566144, 1},
    };
    inventory.images = {
        {QStringLiteral("postgres"), QStringLiteral("16"), 451936256, 0, QStringLiteral("3 weeks ago")},
        {QStringLiteral("nginx"), QStringLiteral("latest"), 196083712, 1, QStringLiteral("2 months ago")},
        {QStringLiteral("<none>"), QStringLiteral("<none>"), 88080384, 0, QStringLiteral("5 days ago")},
    };
    inventory.containers = {
        {QStringLiteral("web"), QStringLiteral("nginx:latest"), QStringLiteral("Up 2 hours"), 2097152},
        {QStringLiteral("migrate"), QStringLiteral("nginx:latest"), QStringLiteral("Exited (0) 2 days ago"), 0},
    };
    inventory.buildCacheBytes = 1050000000;
    return inventory;
}

} // namespace zazo::test
