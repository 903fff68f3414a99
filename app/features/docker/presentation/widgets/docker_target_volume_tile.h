#pragma once

#include "features/docker/domain/entities/docker_target_volume_entity.h"
#include "widgets/tinted_panel.h"

#include <QColor>
#include <QPointer>
#include <QString>

class QVBoxLayout;

namespace zazo {

// One mounted external volume judged as a home for Docker's data: its file system and free
// space against what the data needs, with a coloured verdict.
class DockerTargetVolumeTile : public TintedPanel {
    Q_OBJECT
public:
    DockerTargetVolumeTile(const DockerTargetVolumeEntity &volume, qint64 requiredBytes, QWidget *parent = nullptr);

    struct Verdict {
        Tone tone;
        char16_t icon;
        QString label;  // short, at the right
        QString detail; // under the volume's name
    };
    // Room comes first: a volume of the right kind without space is no destination either.
    static Verdict verdict(const DockerTargetVolumeEntity &volume, qint64 requiredBytes);

    Verdict verdict() const { return verdict(volume_, requiredBytes_); }

private:
    void render();

    DockerTargetVolumeEntity volume_;
    qint64 requiredBytes_;
    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
};

} // namespace zazo
