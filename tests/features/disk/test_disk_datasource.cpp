/*
 * Runs the disk data source against fake df programs and checks both the commands it issues and
 * the models or errors that come back. The usual path is to register df output in a FakeTools,
 * await a data source call, test the error side of the result, and only then read its value.
 * Canned output comes from fixtures or inline text, so the expected numbers do not depend on the
 * machine's own disks. The last test goes through the provider container instead, where retries
 * add to the number of df runs.
 */
#include "core/failure.h"
#include "features/disk/data/datasources/disk_datasource_impl.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/no_retries.h"

#include <QDir>
#include <QTemporaryDir>

#include <QTest>

using namespace zazo;
using namespace zazo::test;

namespace {
// The pointer must not be null, since rethrowing a null exception_ptr is undefined; the caller
// checks it first. An exception of another type yields a marker text, so a comparison fails
// readably instead of the exception escaping the test.
QString messageOf(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        return failure.message();
    } catch (...) {
        return QStringLiteral("<not a Failure>");
    }
}
} // namespace

// Every test builds its own FakeTools before anything runs df, so registered outputs and the call
// log start fresh each time.
class TestDiskDatasource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mountedDevicesAreSortedByTypeKeepingDfOrder() {
        FakeTools tools;
        tools.addFromFixture(QStringLiteral("df"), QStringLiteral("disk/df_h.txt"));
        DiskDatasourceImpl datasource;
        const auto result = await(datasource.getMountedDevices());
        // QVERIFY returns from the test on failure, so the dereferences of the value below are
        // reached only when there was no error.
        QVERIFY(!result.error);
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("df [-h]")});

        QStringList names;
        for (const DiskDeviceModel &device : *result.value) names << device.displayName;
        // The order within a type matters as much as the order of the types: the macOS Sistema
        // entries must stay as df printed them, so an unstable sort could break this list.
        const QStringList expected{
            QStringLiteral("Macintosh HD (Root / Sistema)"),
            QStringLiteral("Macintosh HD - Dados do Usuário"),
            QStringLiteral("My Backup Disk"),
            QStringLiteral("macOS Sistema (VM)"),
            QStringLiteral("macOS Sistema (Preboot)"),
            QStringLiteral("macOS Sistema (Update)"),
            QStringLiteral("macOS Sistema (xarts)"),
            QStringLiteral("macOS Sistema (iSCPreboot)"),
            QStringLiteral("macOS Sistema (Hardware)"),
            QStringLiteral("iOS_21A328"),
            QStringLiteral("/dev"),
            QStringLiteral("100% /System/Volumes/Data/home"),
        };
        QCOMPARE(names, expected);
    }

    void rootComesFirstWhereverDfPrintsIt() {
        FakeTools tools;
        // The input order is other, system, main, the exact reverse of the expected result, so the
        // test cannot pass if the rows are left unsorted.
        tools.add(QStringLiteral("df"),
                  QStringLiteral("devfs 205Ki 205Ki 0Bi 100% 708 0 100% /dev\n"
                                 "/dev/disk3s2 460Gi 6.2Gi 200Gi 3% 1.3k 2.1G 0% /System/Volumes/Preboot\n"
                                 "/dev/disk3s1s1 460Gi 10Gi 200Gi 5% 404k 2.1G 0% /\n"));
        DiskDatasourceImpl datasource;
        const auto result = await(datasource.getMountedDevices());
        QVERIFY(!result.error);
        QCOMPARE(result.value->size(), 3);
        QCOMPARE(toString(result.value->at(0).type), toString(DiskDeviceType::main));
        QCOMPARE(toString(result.value->at(1).type), toString(DiskDeviceType::system));
        QCOMPARE(toString(result.value->at(2).type), toString(DiskDeviceType::other));
    }

    void outputWithoutDeviceLinesIsAnEmptyList_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("nothing") << QString();
        // The header splits into ten words, while a real row such as the devfs one above has nine
        // fields, so a minimum word count alone would not reject it.
        QTest::newRow("header only") << QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n");
        QTest::newRow("noise") << QStringLiteral("\n\nsome words\nmore\n\n");
    }
    void outputWithoutDeviceLinesIsAnEmptyList() {
        QFETCH(QString, output);
        FakeTools tools;
        tools.add(QStringLiteral("df"), output);
        DiskDatasourceImpl datasource;
        const auto result = await(datasource.getMountedDevices());
        QVERIFY(!result.error);
        QVERIFY(result.value->isEmpty());
    }

    // On APFS "/" is the sealed system volume; the user's disk is the data volume, asked for
    // whenever it exists.
    void mainVolume_data() {
        QTest::addColumn<bool>("dataVolume");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("fields"); // filesystem size used available capacity mount
        QTest::addColumn<double>("usedFraction");
        // The fraction follows the capacity column: 58% gives 0.58, whereas used over size,
        // 115/228, would give about 0.50.
        QTest::newRow("data volume") << true << QStringLiteral("df [-h] [/System/Volumes/Data]")
                                     << QStringList{"/dev/disk3s5", "228Gi", "115Gi", "82Gi", "58%", "/System/Volumes/Data"} << 0.58;
        QTest::newRow("no data volume") << false << QStringLiteral("df [-h] [/]")
                                        << QStringList{"/dev/disk3s1s1", "460Gi", "10Gi", "200Gi", "5%", "/"} << 0.05;
    }
    void mainVolume() {
        QFETCH(bool, dataVolume);
        QFETCH(QString, call);
        QFETCH(QStringList, fields);
        QFETCH(double, usedFraction);
        // The temporary directory stands in for the file system root when the data volume is
        // looked up. Only that lookup is redirected: the expected df argument is still the plain
        // path, without the temporary prefix.
        QTemporaryDir root;
        if (dataVolume) QVERIFY(QDir(root.path()).mkpath(QStringLiteral("System/Volumes/Data")));
        FakeTools tools;
        // Replies are keyed by the arguments, so each of the two volumes gets its own fixture and
        // asking for the wrong one shows up in the fields as well as in the call log.
        tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /System/Volumes/Data"), QStringLiteral("disk/df_h_data.txt")},
                                                    {QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")}});
        DiskDatasourceImpl datasource(DiskDatasourceImpl::kDfTimeLimit, root.path());
        const auto result = await(datasource.getMainDiskSpace());
        QVERIFY(!result.error);
        QCOMPARE(tools.calls(), QStringList{call});
        const DiskSpaceModel &space = *result.value;
        QCOMPARE((QStringList{space.filesystem, space.size, space.used, space.available, space.capacity, space.mountPoint}), fields);
        QCOMPARE(space.usedFraction, usedFraction);
    }

    void failedDfCarriesItsErrorText() {
        FakeTools tools;
        // Output on a failed run is not read, however plausible it looks.
        tools.add(QStringLiteral("df"), readFixture(QStringLiteral("disk/df_h.txt")), 1,
                  QStringLiteral("df: /Volumes/Gone: No such file or directory\n"));
        QTemporaryDir withDataVolume;
        QVERIFY(QDir(withDataVolume.path()).mkpath(QStringLiteral("System/Volumes/Data")));
        QTemporaryDir withoutDataVolume;
        DiskDatasourceImpl datasource(DiskDatasourceImpl::kDfTimeLimit, withoutDataVolume.path());

        const auto devices = await(datasource.getMountedDevices());
        QVERIFY(devices.error);
        // The message is built from the command line and the error text as df wrote it, including
        // the trailing newline.
        QCOMPARE(failureText(devices.error),
                 QStringLiteral("Exception: Falha ao executar df -h: df: /Volumes/Gone: No such file or directory\n"));

        const auto root = await(datasource.getMainDiskSpace());
        QVERIFY(root.error);
        QCOMPARE(failureText(root.error),
                 QStringLiteral("Exception: Falha ao executar df -h /: df: /Volumes/Gone: No such file or directory\n"));

        // The temporary data source lives until the end of the full expression, so it is still
        // there while await waits for the result.
        const auto data = await(DiskDatasourceImpl(DiskDatasourceImpl::kDfTimeLimit, withDataVolume.path()).getMainDiskSpace());
        QVERIFY(data.error);
        QCOMPARE(failureText(data.error), QStringLiteral("Exception: Falha ao executar df -h /System/Volumes/Data: "
                                                         "df: /Volumes/Gone: No such file or directory\n"));
    }

    // The same header-only output is a valid empty list for the device listing, but here one
    // volume was asked for, so finding no row is an error that quotes the raw output.
    void unreadableRootOutputIsAFormatFailure() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"));
        DiskDatasourceImpl datasource;
        const auto root = await(datasource.getMainDiskSpace());
        QVERIFY(root.error);
        QCOMPARE(failureText(root.error),
                 QStringLiteral("FormatException: Output inesperado do comando df: "
                                "Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"));
    }

    void missingDfIsAStartFailure() {
        FakeTools tools; // PATH holds the fakes alone, and there is no df among them
        DiskDatasourceImpl datasource;
        const auto devices = await(datasource.getMountedDevices());
        const auto root = await(datasource.getMainDiskSpace());
        for (const std::exception_ptr &error : {devices.error, root.error}) {
            QVERIFY(error);
            // The flag carries the outcome out of the catch blocks, so that a wrong exception type
            // is reported by QVERIFY rather than thrown out of the test.
            bool startFailure = false;
            try {
                std::rethrow_exception(error);
            } catch (const ProcessStartFailure &) {
                startFailure = true;
            } catch (...) {
            }
            QVERIFY(startFailure);
            QVERIFY2(messageOf(error).startsWith(QStringLiteral("df")), qPrintable(messageOf(error)));
        }
    }

    // Through the holders: the data source retries nothing, the container retries a failed
    // run, then the holder settles in its error state; the next invalidation runs df again.
    void holdersRetryThenSettleInError() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QString(), 1, QStringLiteral("boom"));
        // Declared after the fakes, the container is destroyed before them.
        ProviderContainer container;
        test::quickRetries(container, 2);

        const auto root = await(container.future(mainDiskSpaceProvider));
        QVERIFY(root.error);
        QCOMPARE(failureText(root.error), QStringLiteral("Exception: Falha ao executar df -h /: boom"));
        // One first run plus two retries makes three calls.
        QCOMPARE(tools.calls().size(), 3);
        QVERIFY(container.read(mainDiskSpaceProvider).isError());

        // Registering df again replaces the failing fake but keeps the call log, so the successful
        // listing brings the count from three to four.
        tools.addFromFixture(QStringLiteral("df"), QStringLiteral("disk/df_h.txt"));
        const auto devices = await(container.future(diskDevicesProvider));
        QVERIFY(!devices.error);
        QCOMPARE(devices.value->size(), 12);
        QCOMPARE(tools.calls().size(), 4);
        QCOMPARE(tools.calls().last(), QStringLiteral("df [-h]"));
    }
};

// Starts a QCoreApplication, which gives the awaited calls an event loop without needing a
// display. The moc include must follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDiskDatasource)
#include "test_disk_datasource.moc"
