#pragma once

#include "features/disk/domain/entities/disk_device_entity.h"
#include "widgets/card_frame.h"

#include <QList>
#include <QPointer>

class QVBoxLayout;

namespace zazo {

class Consumer;
class ProviderContainer;

// Every mounted file system with its kind, figures and a small usage bar. Watches
// diskDevicesProvider. Shows all rows at full height; the page around it scrolls.
class DiskDevicesListWidget : public CardFrame {
    Q_OBJECT
public:
    explicit DiskDevicesListWidget(ProviderContainer &container, QWidget *parent = nullptr);

private:
    void render();
    QWidget *buildHeader(const QList<DiskDeviceEntity> *devices, bool refreshing);
    QWidget *buildError(const QString &failureText, bool retrying);
    QWidget *buildList(const QList<DiskDeviceEntity> &devices);
    QWidget *buildDeviceRow(const DiskDeviceEntity &device);

    Consumer *consumer_;
    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
};

} // namespace zazo
