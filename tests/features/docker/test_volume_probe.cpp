#include "features/docker/data/datasources/volume_probe.h"
#include "features/docker/target_volume_text.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace zazo;
using namespace zazo::test;
using namespace std::chrono_literals;

namespace {

// The first line of the df output, which the probe must skip. It ends in a line break so that a
// row can append its volume line directly. Eight columns stand before the mount point, and that
// count is what lets a mount point contain blanks.
const QString kDfHeader = QStringLiteral("Filesystem   1024-blocks      Used Available Capacity iused      ifree %iused  Mounted on\n");

} // namespace

class TestVolumeProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Mount points with blanks, such as /Volumes/EXFAT DRIVE, must come out whole as map keys.
    void mountTypesFromAMac() {
        FakeTools tools;
        addMacDocker(tools);
        const QMap<QString, QString> types = awaitValue(VolumeProbe().mountFileSystems());
        QCOMPARE(types.value(QStringLiteral("/")), QStringLiteral("apfs"));
        QCOMPARE(types.value(QStringLiteral("/Volumes/Backup")), QStringLiteral("hfs"));
        QCOMPARE(types.value(QStringLiteral("/Volumes/My SSD")), QStringLiteral("apfs"));
        QCOMPARE(types.value(QStringLiteral("/Volumes/EXFAT DRIVE")), QStringLiteral("exfat"));
        QCOMPARE(types.value(QStringLiteral("/Volumes/NO NAME")), QStringLiteral("msdos"));
        QCOMPARE(types.value(QStringLiteral("/System/Volumes/Data/home")), QStringLiteral("autofs"));
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("mount")});
    }

    // 1048576 blocks (exactly 1 GiB) are listed, 1048575 are not; system volumes never are;
    // most free first: 200, 50, 10 GiB, then the small one.
    void externalVolumesOfAMac() {
        FakeTools tools;
        addMacDocker(tools);
        // Each line reads name, mount point, file system, free bytes, total bytes. Sizes are df's
        // 1024-byte blocks turned into bytes: 209715200 free blocks give 214748364800.
        QCOMPARE(describe(awaitValue(VolumeProbe().externalVolumes())),
                 QStringLiteral("My SSD|/Volumes/My SSD|apfs|214748364800|999926349824\n"
                                "EXFAT DRIVE|/Volumes/EXFAT DRIVE|exfat|53687091200|127994429440\n"
                                "Backup|/Volumes/Backup|hfs|10737418240|499963174912\n"
                                "NO NAME|/Volumes/NO NAME|msdos|1063256064|1073741824"));
        // A call is recorded as the tool's name followed by its arguments in brackets. One df
        // without a path covers all volumes, so the number of processes does not grow with the
        // number of drives.
        QCOMPARE(tools.calls(), (QStringList{QStringLiteral("mount"), QStringLiteral("df [-k]")}));
    }

    void externalVolumesNeutralAnswers_data() {
        QTest::addColumn<int>("dfExit");
        QTest::addColumn<QString>("df");
        QTest::addColumn<bool>("withMount");
        QTest::addColumn<QString>("volumes");
        // 4194304 blocks times 1024 is 4294967296 bytes, and with nothing used the free and total
        // figures are equal.
        const QString line = QStringLiteral("/dev/disk9s1 4194304 0 4194304 0% 1 2 0% /Volumes/Late Arrival\n");
        // df decides which volumes are listed and mount only adds the type, so an unknown type
        // leaves an empty field between two bars.
        QTest::newRow("volume missing from mount") << 0 << kDfHeader + line << true
                                                   << QStringLiteral("Late Arrival|/Volumes/Late Arrival||4294967296|4294967296");
        QTest::newRow("no mount at all") << 0 << kDfHeader + line << false
                                         << QStringLiteral("Late Arrival|/Volumes/Late Arrival||4294967296|4294967296");
        // The output holds a usable line, yet a non-zero exit code must discard it.
        QTest::newRow("df fails") << 1 << kDfHeader + line << true << QString();
        QTest::newRow("header only") << 0 << kDfHeader << true << QString();
    }
    void externalVolumesNeutralAnswers() {
        QFETCH(int, dfExit);
        QFETCH(QString, df);
        QFETCH(bool, withMount);
        QFETCH(QString, volumes);
        FakeTools tools;
        // Without this the mount tool is absent altogether, which is a different case from one
        // that runs and lists nothing.
        if (withMount) tools.addFromFixture(QStringLiteral("mount"), QStringLiteral("docker/mount.txt"));
        tools.add(QStringLiteral("df"), df, dfExit);
        QCOMPARE(describe(awaitValue(VolumeProbe().externalVolumes())), volumes);
    }

    void volumeForPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("dfExit");
        QTest::addColumn<QString>("df");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QStringList>("calls");
        const QString ssd = QStringLiteral("/Volumes/My SSD/Docker");
        // Taking the last blank-separated field would give "SSD"; everything after the eighth
        // column has to be kept.
        QTest::newRow("blanks in the mount point")
            << ssd << 0 << kDfHeader + QStringLiteral("/dev/disk5s1 976490576 766775376 209715200 79% 1234 2097152000 0% /Volumes/My SSD\n")
            << QStringLiteral("/Volumes/My SSD") << QStringLiteral("apfs")
            << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd), QStringLiteral("mount")};
        // The expected mount point is Backup although the path lies under My SSD, which shows that
        // the answer is read from df and not derived from the path.
        QTest::newRow("no final line break")
            << ssd << 0 << kDfHeader + QStringLiteral("/dev/disk4s2 1 1 1 1% 1 1 0% /Volumes/Backup")
            << QStringLiteral("/Volumes/Backup") << QStringLiteral("hfs")
            << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd), QStringLiteral("mount")};
        // Only three columns precede the mount point here, so counting eight would find nothing
        // and the last field is used instead.
        QTest::newRow("short line takes its last field")
            << ssd << 0 << kDfHeader + QStringLiteral("/dev/disk3s5 482797652 251658240 /System/Volumes/Data\n")
            << QStringLiteral("/System/Volumes/Data") << QStringLiteral("apfs")
            << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd), QStringLiteral("mount")};
        QTest::newRow("not in mount") << ssd << 0 << kDfHeader + QStringLiteral("a 1 1 1 1% 1 1 0% /Volumes/Gone\n")
                                      << QStringLiteral("/Volumes/Gone") << QString()
                                      << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd), QStringLiteral("mount")};
        // With no mount point there is no type to look up, so mount must not be started.
        QTest::newRow("header only") << ssd << 0 << kDfHeader << QString() << QString()
                                     << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd)};
        // The line would parse to "/", so only the exit code can account for the empty answer.
        QTest::newRow("df fails") << ssd << 1 << kDfHeader + QStringLiteral("a 1 1 1 1% 1 1 0% /\n") << QString() << QString()
                                  << QStringList{QStringLiteral("df [-k] [%1]").arg(ssd)};
        QTest::newRow("empty path runs nothing") << QString() << 0 << kDfHeader << QString() << QString() << QStringList();
    }
    void volumeForPath() {
        QFETCH(QString, path);
        QFETCH(int, dfExit);
        QFETCH(QString, df);
        QFETCH(QString, mountPoint);
        QFETCH(QString, fileSystem);
        QFETCH(QStringList, calls);
        FakeTools tools;
        tools.addFromFixture(QStringLiteral("mount"), QStringLiteral("docker/mount.txt"));
        tools.add(QStringLiteral("df"), df, dfExit);
        const PathVolume volume = awaitValue(VolumeProbe().volumeForPath(path));
        QCOMPARE(volume.mountPoint, mountPoint);
        QCOMPARE(volume.fileSystem, fileSystem);
        QCOMPARE(tools.calls(), calls);
    }

    void occupiedBytes_data() {
        QTest::addColumn<QString>("relative"); // under HOME; "" for the empty path
        QTest::addColumn<int>("duExit");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("duRuns");
        // du -k counts in KiB: the 2048 it prints becomes 2097152 bytes.
        QTest::newRow("folder") << QStringLiteral(".docker") << 0 << qint64(2097152) << true;
        QTest::newRow("file") << QStringLiteral("Docker.raw") << 0 << qint64(2097152) << true;
        QTest::newRow("link to a folder") << QStringLiteral("linked") << 0 << qint64(2097152) << true;
        QTest::newRow("du fails") << QStringLiteral(".docker") << 1 << qint64(0) << true;
        QTest::newRow("missing path") << QStringLiteral("nothing/here") << 0 << qint64(0) << false;
        // The link itself exists but its target does not, and that must count as missing, before
        // du is started.
        QTest::newRow("dangling link") << QStringLiteral("dangling") << 0 << qint64(0) << false;
        QTest::newRow("empty path") << QString() << 0 << qint64(0) << false;
    }
    void occupiedBytes() {
        QFETCH(QString, relative);
        QFETCH(int, duExit);
        QFETCH(qint64, bytes);
        QFETCH(bool, duRuns);
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        home.writeFile(QStringLiteral("Docker.raw"), 10);
        home.symlink(home.path() + QStringLiteral("/.docker"), QStringLiteral("linked"));
        home.symlink(home.path() + QStringLiteral("/gone"), QStringLiteral("dangling"));
        FakeTools tools;
        // The figure is fixed, so the 10 bytes of Docker.raw play no part in the result.
        tools.add(QStringLiteral("du"), QStringLiteral("2048\t/whatever\n"), duExit);
        // An empty path must stay empty; joined to HOME it would name an existing folder and du
        // would run.
        const QString path = relative.isEmpty() ? QString() : home.path() + QLatin1Char('/') + relative;
        QCOMPARE(awaitValue(VolumeProbe().duBytes(path)), bytes);
        QCOMPARE(tools.calls(), duRuns ? QStringList{QStringLiteral("du [-sk] [%1]").arg(path)} : QStringList());
    }

    void fileLengthIsTheNominalLength() {
        TempHome home;
        // The cast comes before the shift because 64 << 30 does not fit a 32-bit int; the result
        // is 68719476736.
        const QString image = home.writeFile(QStringLiteral("Docker.raw"), qint64(64) << 30); // sparse: nothing written
        home.symlink(image, QStringLiteral("link.raw"));
        FakeTools tools; // no tool may be asked
        const VolumeProbe probe;
        QCOMPARE(awaitValue(probe.fileLength(image)), qint64(68719476736));
        // A link reports the length of its target, while a folder, a missing file and an empty
        // path all give 0.
        QCOMPARE(awaitValue(probe.fileLength(home.path() + QStringLiteral("/link.raw"))), qint64(68719476736));
        QCOMPARE(awaitValue(probe.fileLength(home.path())), qint64(0));
        QCOMPARE(awaitValue(probe.fileLength(home.path() + QStringLiteral("/missing"))), qint64(0));
        QCOMPARE(awaitValue(probe.fileLength(QString())), qint64(0));
        QVERIFY(tools.calls().isEmpty());
    }

    void missingToolsGiveNeutralAnswers() {
        TempHome home;
        FakeTools tools; // PATH holds nothing at all
        const VolumeProbe probe;
        QVERIFY(awaitValue(probe.mountFileSystems()).isEmpty());
        QVERIFY(awaitValue(probe.externalVolumes()).isEmpty());
        QCOMPARE(awaitValue(probe.volumeForPath(home.path())), PathVolume{});
        // HOME exists, so the zero comes from the absent du and not from the missing-path case.
        QCOMPARE(awaitValue(probe.duBytes(home.path())), qint64(0));
    }

    // A du on a drive that went away never answers: the probe gives up at its limit, and
    // neither the tool nor what it started is left behind.
    void hungToolIsEndedAtItsLimit() {
        TempHome home;
        FakeTools tools;
        tools.addHanging(QStringLiteral("du"));
        VolumeProbe::TimeLimits limits;
        limits.du = 300ms;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(awaitValue(VolumeProbe(limits).duBytes(home.path())), qint64(0));
        // Allows ten seconds beyond the 300 ms limit, so a slow machine passes while a probe that
        // keeps waiting fails.
        QVERIFY2(clock.elapsed() < 300 + 10 * 1000, qPrintable(QString::number(clock.elapsed())));
        const QStringList started = tools.startedPids(QStringLiteral("du"));
        QCOMPARE(started.size(), 2); // the tool and the sleep it started
        // Polls because a killed process may take a moment to disappear after the probe has
        // answered.
        for (const QString &pid : started) QTRY_VERIFY2(processGone(pid), qPrintable(pid));
    }
};

QTEST_GUILESS_MAIN(TestVolumeProbe)
#include "test_volume_probe.moc"
