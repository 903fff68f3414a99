#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "widgets/tinted_panel.h"

#include <QPointer>
#include <QUrl>

class QVBoxLayout;

namespace zazo {

// Advice on moving Docker's data folder to an external drive: where it is now, what a
// destination needs, how each mounted drive would do, and where the setting lives. It only
// advises; the move itself is made in Docker Desktop.
class DockerRelocationNotice : public TintedPanel {
    Q_OBJECT
public:
    explicit DockerRelocationNotice(const DockerUsageEntity &usage, QWidget *parent = nullptr);

    void setUsage(const DockerUsageEntity &usage);

    // The free space a destination needs: today's data plus room to grow.
    static qint64 requiredBytes(const DockerUsageEntity &usage);
    // Docker Desktop's settings documentation, at the disk image location.
    static QUrl documentationUrl();

private:
    void render();
    QWidget *buildContent();

    DockerUsageEntity usage_;
    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
};

} // namespace zazo
