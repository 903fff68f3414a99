// A disk image that cannot be deleted. Root deletes anything whatever the folder's mode, so
// this executable gives up root for the user nobody before anything else, and fails rather
// than pass vacuously when it cannot. It runs on its own: privileges never come back.
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/nobody.h"
#include "support/temp_home.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;
using namespace zazo::test;

namespace {
const QString kData = QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/data");
} // namespace

class TestDockerResetUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(becomeNobody(), "could not drop privileges to nobody"); }

    // The first deletion fails: the outcome is failed, nothing is reported as freed, and the
    // image is still there.
    void undeletableImageFails() {
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        const QString image = home.writeFile(kData + QStringLiteral("/Docker.raw"), 4096);
        const QString folder = home.path() + QLatin1Char('/') + kData;
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        QVERIFY2(::access(QFile::encodeName(folder).constData(), W_OK) != 0, "the folder is still writable");
        FakeTools tools;
        tools.add(QStringLiteral("pgrep"), QString(), 1);
        tools.add(QStringLiteral("lsof"), QString(), 1); // nobody holds the image
        tools.add(QStringLiteral("docker"), QString(), 1, QStringLiteral("Cannot connect to the Docker daemon\n"));
        tools.add(QStringLiteral("du"), QStringLiteral("4\t%1\n").arg(image));

        DockerDatasourceImpl datasource(home.path() + QStringLiteral("/Applications"));
        const DockerResetResult result = awaitValue(datasource.resetDiskImage());
        ::chmod(QFile::encodeName(folder).constData(), 0755); // lets TempHome clean up
        QCOMPARE(toString(result.outcome), toString(DockerResetOutcome::failed));
        QCOMPARE(result.freedBytes, qint64(0));
        QVERIFY(QFile::exists(image));
    }
};

QTEST_GUILESS_MAIN(TestDockerResetUnprivileged)
#include "test_docker_reset_unprivileged.moc"
