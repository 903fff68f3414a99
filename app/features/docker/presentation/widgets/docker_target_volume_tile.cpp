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

DockerTargetVolumeTile::DockerTargetVolumeTile(const DockerTargetVolumeEntity &volume, qint64 requiredBytes,
                                               QWidget *parent)
    : TintedPanel(QColor(), 10, parent), volume_(volume), requiredBytes_(requiredBytes), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("targetVolumeTile"));
    layout_->setContentsMargins(12, 10, 14, 10);
    render();
}

DockerTargetVolumeTile::Verdict DockerTargetVolumeTile::verdict(const DockerTargetVolumeEntity &volume,
                                                                qint64 requiredBytes, const QPalette &palette) {
    const QString free = volume.formattedFree();
    if (volume.fileSystemCompatible() && volume.freeBytes < requiredBytes)
        return {SystemColors::orange(palette), MaterialIcon::warning, QStringLiteral("Sem espaço"),
                QStringLiteral("Só ") + free + QStringLiteral(" livres.")};
    if (volume.fileSystemCompatible() && volume.fileSystemIdeal())
        return {SystemColors::green(palette), MaterialIcon::checkCircle, QStringLiteral("Compatível"),
                QStringLiteral("APFS, ") + free + QStringLiteral(" livres.")};
    if (volume.fileSystemCompatible())
        return {SystemColors::yellow(palette), MaterialIcon::checkCircleOutline, QStringLiteral("Funciona (HFS+)"),
                QStringLiteral("Dá pra usar; o ideal seria reformatar em APFS.")};
    const QString fileSystem = volume.fileSystem.isEmpty() ? QStringLiteral("desconhecido") : volume.fileSystem;
    return {SystemColors::red(palette), MaterialIcon::cancel, QStringLiteral("Incompatível"),
            QStringLiteral("Sistema de arquivos ") + fileSystem + QStringLiteral(" — reformate em APFS para usar.")};
}

void DockerTargetVolumeTile::changeEvent(QEvent *event) {
    TintedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) render();
}

void DockerTargetVolumeTile::render() {
    const Verdict judged = verdict();
    setColor(SystemColors::withOpacity(judged.color, 0.07));
    setBorder(SystemColors::withOpacity(judged.color, 0.6));

    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *glyph = icon(judged.icon, 22, judged.color, judged.label);
    glyph->setObjectName(QStringLiteral("verdictIcon"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    auto *name = elidedText(volume_.name, textColor(*this), QFont::Bold);
    name->setObjectName(QStringLiteral("volumeName"));
    first->addWidget(name);
    const QString fileSystem = volume_.fileSystem.isEmpty() ? QStringLiteral("?") : volume_.fileSystem;
    auto *figures = elidedText(fileSystem + QStringLiteral(" · ") + volume_.formattedFree() + QStringLiteral(" / ")
                                   + volume_.formattedTotal(),
                               textColor(*this, 0.7), QFont::Normal, -1.5);
    figures->setObjectName(QStringLiteral("volumeFigures"));
    first->addWidget(figures, 1, Qt::AlignBottom);
    texts->addLayout(first);
    auto *detail = text(judged.detail, textColor(*this, 0.8), QFont::Normal, -1);
    detail->setObjectName(QStringLiteral("verdictDetail"));
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);

    auto *label = text(judged.label, judged.color, QFont::Bold);
    label->setObjectName(QStringLiteral("verdictLabel"));
    row->addWidget(label, 0, Qt::AlignVCenter);
    replaceContent(*layout_, content_, box);
}

} // namespace zazo
