/*
 * Checks the notice about moving Docker's data folder to an external drive: its situation
 * sentence, one verdict tile per candidate volume, the fixed advice and the documentation button.
 * Each row builds a DockerUsageEntity, shows the notice for it and compares the texts with the
 * expected ones. The tiles() helper turns every tile into one line of text and marks those whose
 * drawn label or icon differs from the verdict. The button is tested through a fake URL opener
 * registered with PlatformServices, which has to be reset afterwards because it is not owned by
 * the notice.
 */
#include "core/platform_services.h"
#include "features/docker/presentation/widgets/docker_relocation_notice.h"
#include "features/docker/presentation/widgets/docker_target_volume_tile.h"
#include "support/shown_text.h"
#include "support/fake_platform.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zazo;
using namespace zazo::test;

namespace {

// Typed as qint64 so that the products stay in 64 bits. The widget labels these binary units GB:
// 25 * GiB is shown as 25.0 GB.
constexpr qint64 GiB = qint64(1) << 30;

// The mount point is derived from the name; the T7 rows rely on that to match a drive with the
// volume already holding the data.
DockerTargetVolumeEntity drive(const QString &name, const QString &fileSystem, qint64 freeBytes, qint64 totalBytes = 1000 * GiB) {
    return {name, QStringLiteral("/Volumes/") + name, fileSystem, freeBytes, totalBytes};
}

// Starting point for the rows, which change their own copy to move the data to another volume or
// to blank its file system.
DockerUsageEntity onSystemDisk(qint64 actualBytes, QList<DockerTargetVolumeEntity> volumes) {
    DockerUsageEntity usage;
    usage.installed = true;
    usage.actualBytes = actualBytes;
    usage.volumeMountPoint = QStringLiteral("/System/Volumes/Data");
    usage.volumeFileSystem = QStringLiteral("apfs");
    usage.externalVolumes = std::move(volumes);
    return usage;
}

// Each tile as "name | first line | label | detail | colour", the colour by its system name.
QStringList tiles(const DockerRelocationNotice &notice) {
    // The four names are resolved with the notice's palette and each verdict with its tile's. A
    // tone equal to none of them stays "?", which no row expects.
    const QPalette palette = notice.palette();
    const QList<QPair<QColor, QString>> names{{SystemColors::orange(palette), QStringLiteral("orange")},
                                               {SystemColors::green(palette), QStringLiteral("green")},
                                               {SystemColors::yellow(palette), QStringLiteral("yellow")},
                                               {SystemColors::red(palette), QStringLiteral("red")}};
    QStringList result;
    // findChildren() goes through children in the order they were added, so the expected lists
    // also fix the order of the volumes.
    for (const DockerTargetVolumeTile *tile : notice.findChildren<DockerTargetVolumeTile *>()) {
        const DockerTargetVolumeTile::Verdict verdict = tile->verdict();
        const QColor verdictColor = verdict.tone.resolve(tile->palette());
        QString colour = QStringLiteral("?");
        for (const auto &[color, name] : names)
            if (color == verdictColor) colour = name;
        // What is drawn must be the verdict: the label in its colour, the icon its glyph.
        const auto *label = tile->findChild<QLabel *>(QStringLiteral("verdictLabel"));
        const auto *icon = tile->findChild<QLabel *>(QStringLiteral("verdictIcon"));
        // A mismatch goes into the text instead of stopping here, so the comparison in notice()
        // fails and shows which tile was drawn differently.
        if (label->palette().color(QPalette::WindowText) != verdictColor || icon->text() != MaterialIcon::glyph(verdict.icon)
            || icon->palette().color(QPalette::WindowText) != verdictColor)
            colour += QStringLiteral(" (drawn otherwise)");
        result << QStringList{shownText(*tile, QStringLiteral("volumeName")), shownText(*tile, QStringLiteral("volumeFigures")),
                              label->text(), shownText(*tile, QStringLiteral("verdictDetail")), colour}
                      .join(QStringLiteral(" | "));
    }
    return result;
}

} // namespace

class TestDockerRelocationNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notice_data() {
        QTest::addColumn<DockerUsageEntity>("usage");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("expectedTiles");

        // 10 GiB in use plus 20 GiB of slack give the 30.00 GB asked for; the row with nothing in
        // use asks for 20.00 GB.
        const QString onSystem30 = QStringLiteral("Hoje a pasta de dados fica no disco de sistema (apfs). Precisa de ~30.00 GB "
                                                  "livres no destino (uso atual + folga).");
        // The limit is inclusive: exactly 30 GiB is enough. One byte less is too little, although
        // it still rounds to 30.0 GB on screen. Tight HFS gets the orange verdict and not the
        // yellow one, so lack of space outranks a file system that would work.
        QTest::newRow("10 GiB used: 25 GiB free is short, exactly 30 GiB is judged by file system")
            << onSystemDisk(10 * GiB, {drive(QStringLiteral("Small"), QStringLiteral("apfs"), 25 * GiB),
                                       drive(QStringLiteral("Exact"), QStringLiteral("apfs"), 30 * GiB),
                                       drive(QStringLiteral("OldMac"), QStringLiteral("hfs"), 30 * GiB),
                                       drive(QStringLiteral("Tight HFS"), QStringLiteral("hfs"), 30 * GiB - 1)})
            << onSystem30
            << QStringList{
                   QStringLiteral("Small | apfs · 25.0 GB / 1000.0 GB | Sem espaço | Só 25.0 GB livres. | orange"),
                   QStringLiteral("Exact | apfs · 30.0 GB / 1000.0 GB | Compatível | APFS, 30.0 GB livres. | green"),
                   QStringLiteral("OldMac | hfs · 30.0 GB / 1000.0 GB | Funciona (HFS+) | Dá pra usar; o ideal seria "
                                  "reformatar em APFS. | yellow"),
                   QStringLiteral("Tight HFS | hfs · 30.0 GB / 1000.0 GB | Sem espaço | Só 30.0 GB livres. | orange"),
               };

        // T7 is the volume the data is on, so it gets no tile and is named in the sentence
        // instead. CAMERA has 900 GiB free where 30 would do, so its red verdict can come from the
        // file system alone.
        DockerUsageEntity onT7 = onSystemDisk(10 * GiB, {drive(QStringLiteral("T7"), QStringLiteral("apfs"), 300 * GiB),
                                                         drive(QStringLiteral("CAMERA"), QStringLiteral("exfat"), 900 * GiB)});
        onT7.volumeMountPoint = QStringLiteral("/Volumes/T7");
        QTest::newRow("data already on T7; exFAT with room is still incompatible")
            << onT7 << QStringLiteral("A pasta de dados já está no volume externo \"T7\" (apfs).")
            << QStringList{QStringLiteral("CAMERA | exfat · 900.0 GB / 1000.0 GB | Incompatível | Sistema de arquivos exfat — "
                                          "reformate em APFS para usar. | red")};

        // With both file systems empty, the sentences say "desconhecido" and the tile's figures
        // show "?". An unknown file system counts as incompatible even with 500 GiB free.
        DockerUsageEntity unknown = onSystemDisk(0, {drive(QStringLiteral("Mystery"), QString(), 500 * GiB, 2000 * GiB)});
        unknown.volumeFileSystem.clear();
        QTest::newRow("file systems missing from mount")
            << unknown
            << QStringLiteral("Hoje a pasta de dados fica no disco de sistema (desconhecido). Precisa de ~20.00 GB livres no "
                              "destino (uso atual + folga).")
            << QStringList{QStringLiteral("Mystery | ? · 500.0 GB / 2000.0 GB | Incompatível | Sistema de arquivos desconhecido — "
                                          "reformate em APFS para usar. | red")};

        // Dropping CAMERA leaves T7, the data's own volume. The list is therefore not empty, yet
        // no tile may appear and the text for no candidates has to.
        DockerUsageEntity aloneOnT7 = onT7;
        aloneOnT7.externalVolumes.removeLast();
        QTest::newRow("no other external volume") << aloneOnT7
                                                  << QStringLiteral("A pasta de dados já está no volume externo \"T7\" (apfs).")
                                                  << QStringList{};
    }
    void notice() {
        QFETCH(DockerUsageEntity, usage);
        QFETCH(QString, situation);
        QFETCH(QStringList, expectedTiles);
        DockerRelocationNotice notice(usage);
        notice.resize(700, 800);
        notice.show();
        QCOMPARE(shownText(notice, QStringLiteral("relocationTitle")), QStringLiteral("Mover o Docker para um drive externo?"));
        QCOMPARE(shownText(notice, QStringLiteral("relocationSituation")), situation);
        QCOMPARE(tiles(notice), expectedTiles);
        // The heading and the message for no candidates exclude each other: which one shows
        // depends on whether there are tiles.
        QCOMPARE(shownText(notice, QStringLiteral("candidatesHeading")),
                 expectedTiles.isEmpty() ? QStringLiteral("<none>") : QStringLiteral("Drives conectados"));
        QCOMPARE(shownText(notice, QStringLiteral("noCandidates")),
                 expectedTiles.isEmpty() ? QStringLiteral("Nenhum outro volume externo montado.") : QStringLiteral("<none>"));
        // The advice does not depend on the volumes: every row expects the same four lines in the
        // same order.
        QStringList advice;
        for (const QLabel *line : notice.findChildren<QLabel *>(QStringLiteral("relocationAdvice"))) advice << line->text();
        QCOMPARE(advice,
                 QStringList({QStringLiteral("•  Configurar em: Docker Desktop → Settings → Resources → Advanced → \"Disk image "
                                             "location\"."),
                              QStringLiteral("•  APFS é o ideal; HFS+ funciona. exFAT/FAT32/NTFS não: o arquivo esparso incha "
                                             "para o tamanho cheio e faltam permissões Unix."),
                              QStringLiteral("•  O drive precisa estar sempre conectado — sem ele, o Docker não inicia."),
                              QStringLiteral("•  SSD externo (Thunderbolt/USB 3.2) mantém a performance; HD mecânico deixa "
                                             "builds e pulls lentos.")}));
    }

    // One press opens the settings documentation once; an opener that fails is not the
    // user's problem here and must not escape.
    void documentationOpensOnce() {
        FakePlatform platform;
        // Registered by address, so platform has to stay alive until PlatformServices::reset()
        // below.
        PlatformServices::registerUrlOpener(&platform);
        // No volumes are needed: the button has to be there even without candidates.
        DockerRelocationNotice notice(onSystemDisk(GiB, {}));
        notice.show();
        auto *button = notice.findChild<QPushButton *>(QStringLiteral("documentationButton"));
        QCOMPARE(button->text(), QStringLiteral("Abrir documentação"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(platform.openedUrls,
                 QList<QUrl>{QUrl(QStringLiteral("https://docs.docker.com/desktop/settings-and-maintenance/settings/#advanced"))});

        // The failing opener still records the address it was given, so this click adds the second
        // entry.
        platform.openUrlSucceeds = false;
        QTest::mouseClick(button, Qt::LeftButton);
        // Takes the opener away, so the third click finds none and must pass quietly. Three clicks
        // thus leave two recorded addresses: one opened, one failed, none for the last.
        PlatformServices::reset();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(platform.openedUrls.size(), 2);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestDockerRelocationNotice)
#include "test_docker_relocation_notice.moc"
