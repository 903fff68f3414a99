/*
 * Judges one volume and shows the result as a tinted tile. The static verdict() works from the
 * volume and the required bytes alone, and render() takes its colours, icon and texts from that
 * one result, so they always match. Both inputs are fixed at construction, so render() runs once,
 * from the constructor; a changed volume or requirement needs a new tile.
 */
#include "features/docker/presentation/widgets/docker_target_volume_tile.h"

#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

// The panel starts with an invalid colour because its tint depends on the verdict; render() sets
// it before the constructor ends.
DockerTargetVolumeTile::DockerTargetVolumeTile(const DockerTargetVolumeEntity &volume, qint64 requiredBytes,
                                               QWidget *parent)
    : TintedPanel(QColor(), 10, parent), volume_(volume), requiredBytes_(requiredBytes), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("targetVolumeTile"));
    layout_->setContentsMargins(12, 10, 14, 10);
    render();
}

// The order of the tests matters, as each relies on those before it. Past the first, a compatible
// volume has enough room; past the second it is not the ideal kind; past the third it is not
// compatible at all.
DockerTargetVolumeTile::Verdict DockerTargetVolumeTile::verdict(const DockerTargetVolumeEntity &volume,
                                                                qint64 requiredBytes) {
    const QString free = volume.formattedFree();
    // The comparison is strict: with 50 GiB required, exactly 50 GiB free passes and one byte less
    // does not. An incompatible volume skips this test even when it is full, since more room would
    // not make it usable.
    if (volume.fileSystemCompatible() && volume.freeBytes < requiredBytes)
        return {Tone::orange(), MaterialIcon::warning, QStringLiteral("Sem espaço"),
                QStringLiteral("Só ") + free + QStringLiteral(" livres.")};
    // The text names APFS outright, so it holds only while that is the one file system counted as
    // ideal.
    if (volume.fileSystemCompatible() && volume.fileSystemIdeal())
        return {Tone::green(), MaterialIcon::checkCircle, QStringLiteral("Compatível"),
                QStringLiteral("APFS, ") + free + QStringLiteral(" livres.")};
    // Likewise this label fits only while HFS+ is the one compatible file system that is not
    // ideal.
    if (volume.fileSystemCompatible())
        return {Tone::yellow(), MaterialIcon::checkCircleOutline, QStringLiteral("Funciona (HFS+)"),
                QStringLiteral("Dá pra usar; o ideal seria reformatar em APFS.")};
    const QString fileSystem = volume.fileSystem.isEmpty() ? QStringLiteral("desconhecido") : volume.fileSystem;
    return {Tone::red(), MaterialIcon::cancel, QStringLiteral("Incompatível"),
            QStringLiteral("Sistema de arquivos ") + fileSystem + QStringLiteral(" — reformate em APFS para usar.")};
}


void DockerTargetVolumeTile::render() {
    const Verdict judged = verdict();
    // One tone serves the whole tile: at 7 % for the fill, at 60 % for the border, and in full for
    // the icon and the label.
    setTone(judged.tone.withOpacity(0.07));
    setBorder(judged.tone.withOpacity(0.6));

    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *glyph = icon(judged.icon, 22, judged.tone, judged.label);
    glyph->setObjectName(QStringLiteral("verdictIcon"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    auto *name = elidedText(volume_.name, Tone::text(), QFont::Bold);
    name->setObjectName(QStringLiteral("volumeName"));
    first->addWidget(name);
    // A missing file system name is a short "?" in this line of figures; the incompatible verdict
    // spells it out as "desconhecido" in its detail.
    const QString fileSystem = volume_.fileSystem.isEmpty() ? QStringLiteral("?") : volume_.fileSystem;
    auto *figures = elidedText(fileSystem + QStringLiteral(" · ") + volume_.formattedFree() + QStringLiteral(" / ")
                                   + volume_.formattedTotal(),
                               Tone::text(0.7), QFont::Normal, -1.5);
    figures->setObjectName(QStringLiteral("volumeFigures"));
    // The figures take the spare width, so the name keeps to the left and the two stay next to
    // each other.
    first->addWidget(figures, 1, Qt::AlignBottom);
    texts->addLayout(first);
    auto *detail = text(judged.detail, Tone::text(0.8), QFont::Normal, -1);
    detail->setObjectName(QStringLiteral("verdictDetail"));
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);

    auto *label = text(judged.label, judged.tone, QFont::Bold);
    label->setObjectName(QStringLiteral("verdictLabel"));
    row->addWidget(label, 0, Qt::AlignVCenter);
    replaceContent(*layout_, content_, box);
}

} // namespace zazo
