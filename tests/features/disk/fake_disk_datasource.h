#pragma once

#include "core/failure.h"
#include "features/disk/data/datasources/disk_datasource.h"

#include "support/gate.h"

#include <qcoro/qcorosignal.h>

namespace zazo::test {

// A data source with canned answers that counts how often each command would have run.
// Answers are returned as copies: QCoro 0.8's co_return moves out of a member named in it,
// which would leave the canned answer empty for the next call.
class FakeDiskDatasource : public DiskDatasource {
public:
    QList<DiskDeviceModel> devices;
    DiskSpaceModel space;
    QString devicesFailure; // when set, getMountedDevices fails with this message
    QString spaceFailure;
    bool hold = false;
    Gate gate;
    int deviceCalls = 0;
    int spaceCalls = 0;

    QCoro::Task<QList<DiskDeviceModel>> getMountedDevices() override {
        ++deviceCalls;
        if (hold) co_await qCoro(&gate, &Gate::opened);
        if (!devicesFailure.isEmpty()) throw Failure(devicesFailure);
        co_return QList<DiskDeviceModel>(devices);
    }

    QCoro::Task<DiskSpaceModel> getMainDiskSpace() override {
        ++spaceCalls;
        if (hold) co_await qCoro(&gate, &Gate::opened);
        if (!spaceFailure.isEmpty()) throw Failure(spaceFailure);
        co_return DiskSpaceModel(space);
    }

    void release() {
        hold = false;
        gate.open();
    }
};

inline DiskSpaceModel rootSpace(double usedFraction, const QString &capacity = QStringLiteral("5%")) {
    DiskSpaceModel space;
    space.filesystem = QStringLiteral("/dev/disk3s1s1");
    space.size = QStringLiteral("460Gi");
    space.used = QStringLiteral("10Gi");
    space.available = QStringLiteral("200Gi");
    space.capacity = capacity;
    space.mountPoint = QStringLiteral("/");
    space.usedFraction = usedFraction;
    return space;
}

inline DiskDeviceModel volumeDevice(const QString &name, double usedFraction) {
    DiskDeviceModel device;
    device.filesystem = QStringLiteral("/dev/disk5s1");
    device.size = QStringLiteral("932Gi");
    device.used = QStringLiteral("712Gi");
    device.capacity = QString::number(qRound(usedFraction * 100)) + QLatin1Char('%');
    device.mountPoint = QStringLiteral("/Volumes/") + name;
    device.displayName = name;
    device.type = DiskDeviceType::volume;
    device.usedFraction = usedFraction;
    return device;
}

} // namespace zazo::test
