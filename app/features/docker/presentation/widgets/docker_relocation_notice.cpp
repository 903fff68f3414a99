/*
 * Builds an advice panel from a copy of the usage data: a sentence on where the data is, a tile
 * for each other external volume, fixed hints and a documentation button. setUsage() rebuilds the
 * whole content when the data differs; nothing is updated in place. The sentence and the tiles
 * take the needed room from requiredBytes(), so they cannot disagree. When the size of the data
 * could not be read, both do without that figure.
 */
#include "features/docker/presentation/widgets/docker_relocation_notice.h"

#include "core/failure.h"
#include "core/platform_services.h"
#include "features/docker/domain/entities/byte_count.h"
#include "features/docker/presentation/widgets/docker_target_volume_tile.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
// 20 GiB, or 21,474,836,480 bytes. The cast comes before the shift because 20 << 30 does not fit a
// 32-bit int.
constexpr qint64 kSlackBytes = qint64(20) << 30;

const QString kDocumentationPage = QStringLiteral("https://docs.docker.com/desktop/settings-and-maintenance/settings/");
const QString kDocumentationSection = QStringLiteral("advanced");

// One bullet each, shown in this order.
const QStringList kAdvice{
    QStringLiteral("Configurar em: Docker Desktop → Settings → Resources → Advanced → \"Disk image location\"."),
    QStringLiteral("APFS é o ideal; HFS+ funciona. exFAT/FAT32/NTFS não: o arquivo esparso incha para o tamanho cheio e "
                   "faltam permissões Unix."),
    QStringLiteral("O drive precisa estar sempre conectado — sem ele, o Docker não inicia."),
    QStringLiteral("SSD externo (Thunderbolt/USB 3.2) mantém a performance; HD mecânico deixa builds e pulls lentos."),
};

// Data already on an external volume gets its location only, without an estimate. An empty file
// system name reads as "desconhecido" in both sentences.
QString situation(const DockerUsageEntity &usage) {
    const QString fileSystem = usage.volumeFileSystem.isEmpty() ? QStringLiteral("desconhecido") : usage.volumeFileSystem;
    if (usage.isOnExternalVolume())
        return QStringLiteral("A pasta de dados já está no volume externo \"") + usage.volumeDisplayName()
               + QStringLiteral("\" (") + fileSystem + QStringLiteral(").");
    const QString where = QStringLiteral("Hoje a pasta de dados fica no ") + usage.volumeDisplayName() + QStringLiteral(" (")
                          + fileSystem + QStringLiteral(").");
    // What the data occupies is unknown: no estimate of the room it needs.
    if (usage.actualUnreadable) return where;
    // With 30 GiB in use the sentence asks for 50 GiB, the same figure the tiles are measured
    // against.
    return where + QStringLiteral(" Precisa de ~")
           + DockerUsageEntity::formatBytes(DockerRelocationNotice::requiredBytes(usage))
           + QStringLiteral(" livres no destino (uso atual + folga).");
}
} // namespace

DockerRelocationNotice::DockerRelocationNotice(const DockerUsageEntity &usage, QWidget *parent)
    : TintedPanel(Tone::blue(0.07), 12, parent), usage_(usage), layout_(new QVBoxLayout(this)) {
    setBorder(Tone::blue(0.35));
    setObjectName(QStringLiteral("dockerRelocationNotice"));
    layout_->setContentsMargins(18, 16, 18, 16);
    render();
}

// An equal report returns early, which keeps the current widgets and any text selected in them.
void DockerRelocationNotice::setUsage(const DockerUsageEntity &usage) {
    if (usage == usage_) return;
    usage_ = usage;
    render();
}

// A negative size counts as 0, so -1 still asks for the 20 GiB of slack.
qint64 DockerRelocationNotice::requiredBytes(const DockerUsageEntity &usage) {
    return ByteCount::saturatingAdd(std::max<qint64>(usage.actualBytes, 0), kSlackBytes);
}

// The section is set as the URL's fragment, the part after the "#", and so stays apart from the
// page's address.
QUrl DockerRelocationNotice::documentationUrl() {
    QUrl url(kDocumentationPage);
    url.setFragment(kDocumentationSection);
    return url;
}


// The new content is complete before the old one is replaced, since the argument is evaluated
// before the call.
void DockerRelocationNotice::render() {
    replaceContent(*layout_, content_, buildContent());
}

QWidget *DockerRelocationNotice::buildContent() {
    const Tone blue = Tone::blue();
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon(MaterialIcon::usb, 22, blue, QStringLiteral("Drive externo")));
    auto *title = elidedText(QStringLiteral("Mover o Docker para um drive externo?"), Tone::text(), QFont::Bold, 2);
    title->setObjectName(QStringLiteral("relocationTitle"));
    header->addWidget(title, 1);
    column->addLayout(header);

    auto *sentence = text(situation(usage_), Tone::text(0.85));
    sentence->setObjectName(QStringLiteral("relocationSituation"));
    sentence->setWordWrap(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(sentence);

    // The volume that already holds the data is no destination.
    QList<DockerTargetVolumeEntity> candidates;
    // Volumes are told apart by mount point, as two drives may carry the same name. With the data
    // on one of two connected drives, only the other gets a tile; with the data on neither, both
    // do.
    for (const DockerTargetVolumeEntity &volume : usage_.externalVolumes)
        if (volume.mountPoint != usage_.volumeMountPoint) candidates.append(volume);
    if (candidates.isEmpty()) {
        auto *none = text(QStringLiteral("Nenhum outro volume externo montado."), Tone::text(0.7));
        none->setObjectName(QStringLiteral("noCandidates"));
        column->addWidget(none);
    } else {
        auto *heading = text(QStringLiteral("Drives conectados"), Tone::text(), QFont::Bold);
        heading->setObjectName(QStringLiteral("candidatesHeading"));
        column->addWidget(heading);
        // Without the data's size only the file system can be judged.
        const qint64 required = usage_.actualUnreadable ? 0 : requiredBytes(usage_);
        // With 80 GiB in use each tile is judged against 100 GiB. A requirement of 0 lets any
        // volume with 0 or more free bytes pass the room test in verdict(), which leaves the file
        // system to decide.
        for (const DockerTargetVolumeEntity &volume : candidates) column->addWidget(new DockerTargetVolumeTile(volume, required));
    }

    // A tinted panel one pixel high serves as the dividing line.
    auto *divider = new TintedPanel(Tone::grey(0.2));
    divider->setFixedHeight(1);
    column->addSpacing(2);
    column->addWidget(divider);
    column->addSpacing(2);
    // Each hint is a label of its own, so it wraps by itself. All of them share one object name,
    // so a lookup by that name finds several.
    for (const QString &advice : kAdvice) {
        auto *bullet = text(QStringLiteral("•  ") + advice, Tone::text(0.8));
        bullet->setObjectName(QStringLiteral("relocationAdvice"));
        bullet->setWordWrap(true);
        column->addWidget(bullet);
    }

    QPushButton *documentation = pushButton(QStringLiteral("Abrir documentação"));
    documentation->setObjectName(QStringLiteral("documentationButton"));
    // The button belongs to the content and goes with it at the next rebuild, which also ends this
    // connection. documentationUrl() is static, so the lambda captures nothing.
    connect(documentation, &QPushButton::clicked, this, [] {
        // The advice above stands without the page, so a browser that cannot open it is not
        // worth an alert.
        try {
            // The failure has to be caught here, because Qt does not support exceptions that leave
            // a slot. Only Failure is swallowed.
            PlatformServices::openUrl(documentationUrl());
        } catch (const Failure &) {
        }
    });
    column->addSpacing(4);
    column->addWidget(documentation, 0, Qt::AlignLeft);
    return box;
}

} // namespace zazo
