#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "widgets/card_frame.h"

#include "widgets/tone.h"

#include <QColor>
#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace zazo {

// How Docker's footprint adds up: the total at the top, then the disk image, its ceiling,
// the CLI data, what a prune would free, and the engine's own breakdown when it answers. A
// figure that could not be read shows as a dash, with a line under the title on what to allow.
class DockerFootprintCard : public CardFrame {
    Q_OBJECT
public:
    explicit DockerFootprintCard(const DockerUsageEntity &usage, QWidget *parent = nullptr);

    // Redraws for a new measurement; an equal one changes nothing.
    void setUsage(const DockerUsageEntity &usage);

    struct MetricOptions {
        bool emphasize = false;
        QString hint;       // none when empty
        Tone valueTone = Tone::none(); // none: Docker blue when emphasized, else the text colour
    };
    // A label (with an optional hint under it) at the left and a bold value at the right.
    QWidget *metricRow(const QString &label, const QString &value, const MetricOptions &options);

    // What the card says, in place of a figure, about a path the system would not let it read.
    static QString refusalText(const QString &path);

private:
    void render();
    QWidget *buildContent();

    DockerUsageEntity usage_;
    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
};

} // namespace zazo
