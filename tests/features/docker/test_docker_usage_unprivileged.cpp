// Docker's folders and settings that the system refuses to let the program read, as macOS's
// privacy protection refuses other apps' containers. Root reads anything whatever the modes,
// so this executable gives up root for the user nobody before anything else, and fails rather
// than pass vacuously when it cannot. It runs on its own: privileges never come back.
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "features/docker/presentation/widgets/docker_footprint_card.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/nobody.h"
#include "support/shown_text.h"
#include "support/temp_home.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;
using namespace zazo::test;

namespace {
const QString kContainer = QStringLiteral("Library/Containers/com.docker.docker");
const QString kData = kContainer + QStringLiteral("/Data/vms/0/data");
const QString kSettings = QStringLiteral("Library/Group Containers/group.com.docker/settings-store.json");

bool setMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }
} // namespace

class TestDockerUsageUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(becomeNobody(), "could not drop privileges to nobody"); }

    // A refused settings file could name any folder: nothing is guessed in its place, the
    // disk image in the default folder is neither measured nor offered for deletion, and the
    // card says what to allow instead of showing a figure. A refused container folder reads
    // the same way, never as "no Docker data".
    void refusedReadsAreReported_data() {
        QTest::addColumn<QString>("refused"); // under HOME: made unreadable
        QTest::addColumn<QString>("reported"); // under HOME: the path the notice names
        QTest::newRow("settings file") << kSettings << kSettings;
        QTest::newRow("container folder") << kContainer + QStringLiteral("/Data") << kData;
    }
    void refusedReadsAreReported() {
        QFETCH(QString, refused);
        QFETCH(QString, reported);
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        home.writeFile(kData + QStringLiteral("/Docker.raw"), 4096);
        if (refused == kSettings) home.writeFile(kSettings, 20);
        const QString refusedPath = home.path() + QLatin1Char('/') + refused;
        QVERIFY(setMode(refusedPath, 0));
        QVERIFY2(::access(QFile::encodeName(refusedPath).constData(), R_OK) != 0, "still readable: the test would prove nothing");
        FakeTools tools;
        addMacDocker(tools, false);

        DockerDatasourceImpl datasource(home.path() + QStringLiteral("/Applications"));
        const DockerUsageModel usage = awaitValue(datasource.getDockerUsage());
        QVERIFY(setMode(refusedPath, 0755)); // lets TempHome clean up

        const QString reportedPath = home.path() + QLatin1Char('/') + reported;
        QVERIFY(usage.installed);
        QCOMPARE(usage.unreadablePaths, QStringList{reportedPath});
        QVERIFY(usage.actualUnreadable);
        QVERIFY(!usage.cliDataUnreadable);
        QCOMPARE(usage.actualBytes, qint64(0));
        QCOMPARE(usage.dataFolder, QString());
        QCOMPARE(usage.diskImagePath, QString());
        QVERIFY(!usage.canResetDiskImage());

        DockerFootprintCard card(usage);
        QCOMPARE(shownText(card, QStringLiteral("unreadableNotice")),
                 QStringLiteral("Sem permissão para ler ") + reportedPath
                     + QStringLiteral(". Permita em Ajustes do Sistema > Privacidade e Segurança > Acesso Total ao Disco e "
                                      "reabra o app."));
        QCOMPARE(shownText(card, QStringLiteral("totalFootprint")), QStringLiteral("—"));
    }
};

QTEST_MAIN(TestDockerUsageUnprivileged)
#include "test_docker_usage_unprivileged.moc"
