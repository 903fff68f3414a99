// Folder scans where the system refuses part of what is scanned. Root reads every folder
// whatever its mode, so this executable gives up root for the user nobody before anything
// else, and fails rather than pass vacuously when it cannot. It runs on its own: privileges
// never come back. The scans run the program's own asynchronous path on the event loop.
#include "core/async/worker_pool.h"
#include "core/failure.h"
#include "core/fs/folder_scan.h"
#include "features/scanner/data/datasources/scanner_datasource_impl.h"
#include "support/await.h"
#include "support/generated_tree.h"
#include "support/nobody.h"
#include "support/temp_home.h"

#include <QFile>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;

namespace {
// Whether this process can list `folder`: the lock under test must hold, or nothing is proved.
bool canList(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
} // namespace

class TestScannerWalkUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(test::becomeNobody(), "could not drop privileges to nobody"); }

    // An unreadable folder is skipped and everything else counted, also what the listing
    // delivers after it; the total matches what `find` sums as the same user.
    void unreadableSubfoldersAreSkippedAndTheRestCounted() {
        test::TempHome home;
        QVERIFY(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                       | QFileDevice::ExeGroup));
        const QString caches = home.mkdir(QStringLiteral("Library/Caches"));
        home.writeFile(QStringLiteral("Library/Caches/Mixed/locked/secret"), 8000);
        home.writeFile(QStringLiteral("Library/Caches/Mixed/deeper/locked/secret"), 9000);
        home.writeFile(QStringLiteral("Library/Caches/Mixed/deeper/open"), 70);
        home.writeFile(QStringLiteral("Library/Caches/Sealed/secret"), 16000);
        home.writeFile(QStringLiteral("Library/Caches/plain.txt"), 50);
        const QString mixed = caches + QStringLiteral("/Mixed");
        const QString locked = mixed + QStringLiteral("/locked");

        // Files listed after "locked" must count too: add files until the listing delivers
        // at least one after it, or a walk that stopped at the error would go unnoticed.
        qint64 expectedMixed = 70;
        bool fileAfterLocked = false;
        for (int n = 0; n < 64 && !fileAfterLocked; ++n) {
            home.writeFile(QStringLiteral("Library/Caches/Mixed/f%1.bin").arg(n), 1000 + n);
            expectedMixed += 1000 + n;
            bool pastLocked = false;
            DIR *dir = ::opendir(QFile::encodeName(mixed).constData());
            QVERIFY(dir);
            while (const dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name == "locked") pastLocked = true;
                else if (name.endsWith(".bin") && pastLocked) fileAfterLocked = true;
            }
            ::closedir(dir);
        }
        QVERIFY2(fileAfterLocked, "no file is listed after the locked folder: the test would prove nothing");
        const QStringList lockedFolders{locked, mixed + QStringLiteral("/deeper/locked"), caches + QStringLiteral("/Sealed")};
        for (const QString &folder : lockedFolders) QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0) == 0);

        QVERIFY2(!canList(locked), "the locked folder is still readable: the test would prove nothing");

        // On one thread, on four, and as the program scans (its own walk pool).
        QStringList lines;
        for (int threads : {1, 4}) {
            WorkerPool pool(threads);
            const auto scanned = test::await(scanFolder(caches, pool));
            QVERIFY2(scanned.value, qPrintable(failureText(scanned.error)));
            for (const FolderEntry &entry : *scanned.value) lines << entry.name + ' ' + QString::number(entry.size);
        }
        ScannerDatasourceImpl source;
        const auto shipped = test::await(source.scanDirectory(caches));
        QVERIFY2(shipped.value, qPrintable(failureText(shipped.error)));
        for (const ScannerItemEntity &item : *shipped.value) lines << item.name + ' ' + QString::number(item.size);
        const qint64 found = test::findTotal(mixed);
        for (const QString &folder : lockedFolders) QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);

        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.count(QStringLiteral("Mixed ") + QString::number(expectedMixed)), 3);
        QCOMPARE(lines.count(QStringLiteral("Sealed 0")), 3); // cannot be opened at all: nothing summed
        QCOMPARE(lines.count(QStringLiteral("plain.txt 50")), 3);
        QCOMPARE(found, expectedMixed);
    }

    // A scanned folder that exists but cannot be read (as macOS refuses Downloads to an app
    // without consent) is a definite failure saying where to allow it, never an empty list;
    // a folder that does not exist still scans empty. Downloads has a switch of its own; Full
    // Disk Access needs the program reopened.
    void refusedFolderIsAFailure_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("hint");
        const QString downloads = QStringLiteral("Files and Folders > Downloads Folder.");
        const QString fullDisk = QStringLiteral("Full Disk Access. Then quit and reopen Corvane Zazo.");
        QTest::newRow("Downloads, no access") << QStringLiteral("Downloads") << 0 << downloads;
        QTest::newRow("folder inside Downloads") << QStringLiteral("Downloads/Projects") << 0 << downloads;
        QTest::newRow("Caches, write and search only") << QStringLiteral("Library/Caches") << 0300 << fullDisk;
        QTest::newRow("Downloads in its name only") << QStringLiteral("Downloads old") << 0 << fullDisk;
    }
    void refusedFolderIsAFailure() {
        QFETCH(QString, relative);
        QFETCH(int, mode);
        QFETCH(QString, hint);
        test::TempHome home;
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(home.mkdir(QStringLiteral("Library"))).constData(), 0755) == 0);
        home.writeFile(relative + QStringLiteral("/secret.bin"), 5);
        const QString folder = home.path() + QLatin1Char('/') + relative;
        const QString missing = home.path() + QStringLiteral("/Library/Logs");
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)) == 0);

        QVERIFY2(!canList(folder), "the folder is still readable: the test would prove nothing");
        WorkerPool pool(2);
        const auto scanned = test::await(scanFolder(folder, pool));
        const auto none = test::await(scanFolder(missing, pool));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(!scanned.value);
        bool definite = false;
        try {
            std::rethrow_exception(scanned.error);
        } catch (const DefiniteFailure &) {
            definite = true;
        } catch (...) {
        }
        QVERIFY(definite);
        QCOMPARE(failureText(scanned.error),
                 QStringLiteral("Exception: No permission to read %1. Allow it in System Settings > Privacy & Security > %2")
                     .arg(folder, hint));
        QVERIFY2(none.value, qPrintable(failureText(none.error)));
        QCOMPARE(none.value->size(), 0);
    }

};

QTEST_GUILESS_MAIN(TestScannerWalkUnprivileged)
#include "test_scanner_walk_unprivileged.moc"
