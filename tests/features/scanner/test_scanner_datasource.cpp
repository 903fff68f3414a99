/*
 * Runs the real data source and the file-system helpers beneath it on trees built in a temporary
 * home, and checks listings, sizes, moves to Trash and deletions. TempHome points HOME at its own
 * folder, so lookups and moves act inside it. Folder totals are compared with an independent
 * count, for several numbers of threads, and walks are also cancelled and run while another thread
 * alters the tree. Descriptors are counted before and after those walks, so one left open fails
 * the test. The move and delete tests look at entries without following links, since a link must
 * be handled as itself and its target left alone.
 */
#include "core/failure.h"
#include "core/async/worker_pool.h"
#include "core/fs/folder_scan.h"
#include "core/fs/folder_walk.h"
#include "features/scanner/data/datasources/scanner_datasource_impl.h"
#include "core/fs/trash_move.h"
#include "core/fs/volume_trash.h"
#include "support/await.h"
#include "support/generated_tree.h"
#include "support/nobody.h"
#include "support/scoped_env.h"
#include "support/skip_or_fail.h"
#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <future>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zazo;

namespace {

using test::kNobody;

// One line per item, in the order given, so a single string comparison checks names, sizes, types
// and order together.
QString nameList(const ScannerItemList &items) {
    QStringList out;
    for (const auto &item : items)
        out << QStringLiteral("%1 %2 %3").arg(item.name).arg(item.size).arg(toString(item.type));
    return out.join(QLatin1Char('\n'));
}

// The result points into `items`, so the list has to outlive it; a temporary list would leave it
// dangling. The first match wins, and null means that no item has the name.
const ScannerItemEntity *find(const ScannerItemList &items, const QString &name) {
    for (const auto &item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// lstat looks at the entry itself, so a dangling link still counts as a link, and a path with
// nothing at it gives false.
bool isLink(const QString &path) {
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// QFileInfo::exists would call a dangling link missing, and could not tell a removed link from one
// whose target has gone.
bool exists(const QString &path) { // without following links
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Hidden brings in names that begin with a dot, and System brings in special entries that Qt
// leaves out otherwise, so an empty result means an empty Trash.
QStringList trashNames(const QString &home) {
    return QDir(home + QStringLiteral("/.Trash"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Each shape strains the walk in its own way: by kinds of entry, by depth, by the size of one
// folder or by the number of folders. The data table carries the value as an int and casts it
// back.
enum class Tree { mixed, deepChain, wideFolder, manyFolders };

// Works from an open folder and a bare name, so neither the length of the path above it nor the
// encoding of the name gets in the way. O_EXCL turns a name that is already taken into a failure
// instead of resizing the file that has it.
bool makeFile(int folder, const char *name, off_t length) {
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Sets the apparent length without writing any data, which keeps even 100,000 files cheap to
    // make.
    const bool ok = ::ftruncate(fd, length) == 0;
    ::close(fd);
    return ok;
}

// Expects `root` to exist as an empty folder. For the mixed tree it must also be the folder "Tree"
// in `home`, since that branch reaches the same place both through `home` and through `base`.
bool buildTree(Tree tree, const test::TempHome &home, const QString &root, QString *problem) {
    const QByteArray base = QFile::encodeName(root);
    switch (tree) {
    case Tree::mixed: {
        // Gets two hard links further down, so the same 1234 bytes stand under three names. `find
        // -type f` lists all three, and the total counts each of them.
        const QString file = home.writeFile(QStringLiteral("Tree/a/file"), 1234);
        home.writeFile(QStringLiteral("Tree/a/b/c/.hidden"), 77);
        home.mkdir(QStringLiteral("Tree/empty"));
        home.writeFile(QStringLiteral("Tree/sparse"), 48 << 20);
        // Lies beside the tree. Its 1 << 20 bytes can be reached from inside through a link to the
        // file and a link to its folder, and must not enter the total by either.
        const QString outsideFile = home.writeFile(QStringLiteral("outside/big"), 1 << 20);
        home.symlink(outsideFile, QStringLiteral("Tree/a/link-to-file"));
        home.symlink(home.path() + QStringLiteral("/outside"), QStringLiteral("Tree/a/b/link-to-folder"));
        home.symlink(home.path() + QStringLiteral("/nowhere"), QStringLiteral("Tree/dangling"));
        // The name stays a QByteArray and goes straight to the system calls, because these bytes
        // would not survive a conversion to QString and back.
        const QByteArray oddName = base + "/caf\xe9-\xff\xfe"; // not valid UTF-8
        bool ok = ::link(QFile::encodeName(file).constData(), (base + "/hard-link").constData()) == 0
                  && ::link(QFile::encodeName(file).constData(), (base + "/a/b/hard-link-2").constData()) == 0
                  && ::mkfifo((base + "/a/fifo").constData(), 0644) == 0
                  && ::mkdir(oddName.constData(), 0755) == 0;
        const int odd = ::open(oddName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The file's name is a lone UTF-8 continuation byte before the extension, so the walk has
        // to pass on raw bytes for a file as well as for a folder.
        ok = ok && odd >= 0 && makeFile(odd, "\x80.bin", 999);
        if (odd >= 0) ::close(odd);
        if (!ok) *problem = QStringLiteral("could not build the mixed tree");
        return ok;
    }
    case Tree::deepChain: {
        int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Each level is made relative to the open folder above it: 5,000 times "/d" is 10,000
        // characters, longer than a system call accepts as one path. The parent is closed as soon
        // as the step to its child has been tried, so the builder does not pile up descriptors.
        for (int level = 0; level < 5000 && fd >= 0; ++level) {
            // Levels 0, 100 and so on up to 4900 get a file of level + 1 bytes: 1, 101, up to
            // 4901. As the sizes differ, a level that the walk missed would show in the total.
            if (level % 100 == 0 && !makeFile(fd, "f", level + 1)) break;
            const int next = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(fd);
            fd = next;
        }
        if (fd < 0) *problem = QStringLiteral("could not build the chain");
        // `fd` is the deepest folder by now, or -1 if a level could not be made. The 4242 bytes at
        // the bottom are counted only by a walk that goes all the way down.
        const bool ok = fd >= 0 && makeFile(fd, "bottom", 4242);
        if (fd >= 0) ::close(fd);
        return ok;
    }
    case Tree::manyFolders:
        // rmdir succeeds only on an empty folder, so nothing can be lost here. The tree is then
        // generated at a path that does not exist yet, as in the other tests that call
        // generateTree.
        return ::rmdir(base.constData()) == 0 && test::generateTree(root, 3000, 3) > 0;
    case Tree::wideFolder: {
        const int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool ok = fd >= 0;
        // Lengths run from 0 to 996 and start again, so empty files are among them and entries
        // left out of the walk shift the sum.
        for (int n = 0; n < 100000 && ok; ++n) ok = makeFile(fd, QByteArray::number(n).constData(), n % 997);
        if (fd >= 0) ::close(fd);
        if (!ok) *problem = QStringLiteral("could not fill the wide folder");
        return ok;
    }
    }
    return false;
}

// Deeper than a path may be long, or named in bytes that are not UTF-8: the temporary
// folder's own clean-up cannot remove such a tree.
// Spawned by hand: QProcess starts its children in a way the ThreadSanitizer runtime of
// clang 14 cannot follow, and this test also runs under it.
void removeTree(const QString &root) {
    // argv points into this array, so it has to stay alive until the child has been spawned.
    const QByteArray path = QFile::encodeName(root);
    // The argument type wants non-const strings, but posix_spawnp does not write to them, which is
    // why casting the literals is allowed.
    char *const argv[] = {const_cast<char *>("rm"), const_cast<char *>("-rf"), const_cast<char *>(path.constData()),
                          nullptr};
    pid_t child = -1;
    // posix_spawnp looks rm up in PATH and returns its error number instead of setting errno.
    // Without a child there is nothing to wait for.
    if (::posix_spawnp(&child, "rm", nullptr, nullptr, argv, environ) != 0) return;
    int status = 0;
    // A signal can interrupt the wait, and it is then taken up again; otherwise the child would be
    // left unreaped. How rm itself ended is not looked at.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}


// Runs `work` in a forked child that has given up root for the user nobody, and hands back
// what it printed. Root reads every folder whatever its mode, so without this an unreadable
// folder would be read anyway. Any failure to drop privileges fails the calling test.
QByteArray runAsNobody(const QString &mustBeUnreadable, const std::function<QByteArray()> &work, QString *problem) {
    // The child writes its answer to out[1] and the parent reads it from out[0]. The parent has to
    // close its copy of out[1] after the fork, or its read loop would never see the end of the
    // data.
    int out[2];
    if (::pipe(out) != 0) {
        *problem = QStringLiteral("pipe failed");
        return {};
    }
    const QByteArray probe = QFile::encodeName(mustBeUnreadable);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // The order matters: supplementary groups, then group, then user. Once setuid has given up
        // root, the other two calls would no longer be permitted.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        if (::getuid() != kNobody || ::geteuid() != kNobody) ::_exit(2);
        const int fd = ::open(probe.constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) ::_exit(3); // still privileged somehow: the test would prove nothing
        // The child leaves through _exit on every path. It never returns into the test, where it
        // would unwind its copies of objects such as the temporary home and remove files the
        // parent still needs.
        const QByteArray result = work();
        // A single write does for a short answer such as "moved". If fewer bytes go out than
        // expected, the child ends with code 4.
        const ssize_t written = ::write(out[1], result.constData(), size_t(result.size()));
        ::_exit(written == result.size() ? 0 : 4);
    }
    ::close(out[1]);
    QByteArray result;
    char buffer[4096];
    // Reads until the child's end of the pipe is closed. This comes before waitpid because a child
    // with more output than the pipe holds would block in its write while the parent waited for it
    // to end.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // -1 stands for a child that did not exit by itself, for example one killed by a signal.
        // Codes 2 and 3 have texts of their own; others, such as 4, appear as a number in the last
        // one.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        *problem = code == 2   ? QStringLiteral("could not drop privileges to nobody")
                   : code == 3 ? QStringLiteral("the locked folder was still readable without root")
                               : QStringLiteral("the unprivileged child failed (%1)").arg(code);
    }
    return result;
}

} // namespace

class TestScannerDatasource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderLookupsFollowHome() {
        test::TempHome home;
        ScannerDatasourceImpl source;
        QCOMPARE(*test::await(source.getUserCachePath()).value, home.path() + QStringLiteral("/Library/Caches"));
        QCOMPARE(*test::await(source.getUserLogsPath()).value, home.path() + QStringLiteral("/Library/Logs"));
        QCOMPARE(*test::await(source.getXcodeDerivedDataPath()).value,
                 home.path() + QStringLiteral("/Library/Developer/Xcode/DerivedData"));
        QCOMPARE(*test::await(source.getDownloadsPath()).value, home.path() + QStringLiteral("/Downloads"));
    }

    // A lookup without HOME must end in an error, not in a path such as "/Downloads" that starts
    // at the root of the disk.
    void withoutHomeLookupsFailAndNothingMoves() {
        test::TempHome home;
        const QString file = home.writeFile(QStringLiteral("Downloads/a.txt"), 3);
        home.mkdir(QStringLiteral(".Trash"));
        // Created after the files, which need HOME in place. Being declared later than TempHome,
        // it is also undone first, so HOME is back before TempHome cleans up.
        test::ScopedEnv noHome("HOME", std::nullopt);
        ScannerDatasourceImpl source;
        // Pointers to members of the interface let one loop check all four lookups on the concrete
        // source.
        for (auto lookup : {&ScannerDatasource::getDownloadsPath, &ScannerDatasource::getUserCachePath,
                            &ScannerDatasource::getUserLogsPath, &ScannerDatasource::getXcodeDerivedDataPath}) {
            const auto result = test::await((source.*lookup)());
            QVERIFY(!result.value);
            QCOMPARE(failureText(result.error), QStringLiteral("Exception: HOME environment variable not found"));
        }
        // Unlike a lookup, a refused move still delivers a value: an outcome whose `done` is
        // false.
        QCOMPARE(test::await(source.moveToTrash(file)).value->done, false);
        QVERIFY(QFile::exists(file));
    }

    // Only first-level entries are listed, but a folder carries the size of its whole tree:
    // Project is 5000 + 20000 + 300 = 25300, with the hidden .git included. Hidden files and empty
    // folders are listed too.
    void scanListsFirstLevelLargestFirst() {
        test::TempHome home;
        home.writeFile(QStringLiteral("Downloads/.DS_Store"), 6148);
        home.writeFile(QStringLiteral("Downloads/.localized"), 0);
        home.writeFile(QStringLiteral("Downloads/Project/src/main.cpp"), 5000);
        home.writeFile(QStringLiteral("Downloads/Project/.git/objects/pack"), 20000);
        home.writeFile(QStringLiteral("Downloads/Project/README"), 300);
        home.mkdir(QStringLiteral("Downloads/Empty"));
        const QString downloads = home.path() + QStringLiteral("/Downloads");

        ScannerDatasourceImpl source;
        const ScannerItemList items = *test::await(source.scanDirectory(downloads)).value;
        QCOMPARE(nameList(items.mid(0, 2)), QStringLiteral("Project 25300 ScannerItemType.directory\n"
                                                            ".DS_Store 6148 ScannerItemType.file"));
        // Equal sizes come in no particular order.
        QVERIFY(nameList(items.mid(2)) == QStringLiteral(".localized 0 ScannerItemType.file\nEmpty 0 ScannerItemType.directory")
                || nameList(items.mid(2)) == QStringLiteral("Empty 0 ScannerItemType.directory\n.localized 0 ScannerItemType.file"));
        const ScannerItemEntity *project = find(items, QStringLiteral("Project"));
        QCOMPARE(project->path, downloads + QStringLiteral("/Project"));
        // 25300 / 1024 is about 24.71, shown with one decimal.
        QCOMPARE(project->formattedSize(), QStringLiteral("24.7 KB"));
    }

    // A link in the listing has type file even when it leads to a folder, and its size is that of
    // whatever it leads to. A link met while a folder is being summed adds nothing.
    void linksAreListedAsLinksAndNeverWalked() {
        test::TempHome home;
        const QString big = home.writeFile(QStringLiteral("elsewhere/big.iso"), 1 << 20);
        const QString outsideFolder = home.path() + QStringLiteral("/elsewhere");
        home.symlink(big, QStringLiteral("Library/Caches/OnlyLink/big.iso"));
        home.symlink(big, QStringLiteral("Library/Caches/big-link"));
        home.symlink(outsideFolder, QStringLiteral("Library/Caches/folder-link"));
        home.symlink(home.path() + QStringLiteral("/nowhere"), QStringLiteral("Library/Caches/dangling"));

        ScannerDatasourceImpl source;
        const ScannerItemList items =
            *test::await(source.scanDirectory(home.path() + QStringLiteral("/Library/Caches"))).value;
        QCOMPARE(items.size(), 4);

        const ScannerItemEntity *onlyLink = find(items, QStringLiteral("OnlyLink"));
        QCOMPARE(toString(onlyLink->type), QStringLiteral("ScannerItemType.directory"));
        QCOMPARE(onlyLink->size, 0); // the walk never enters the link's target

        const ScannerItemEntity *bigLink = find(items, QStringLiteral("big-link"));
        QCOMPARE(toString(bigLink->type), QStringLiteral("ScannerItemType.file"));
        QCOMPARE(bigLink->size, 1 << 20);

        // The size of a folder entry depends on the file system, so it is measured here instead of
        // being written down as a number.
        struct stat folderStatus;
        QCOMPARE(::stat(QFile::encodeName(outsideFolder).constData(), &folderStatus), 0);
        const ScannerItemEntity *folderLink = find(items, QStringLiteral("folder-link"));
        QCOMPARE(toString(folderLink->type), QStringLiteral("ScannerItemType.file"));
        QCOMPARE(folderLink->size, qint64(folderStatus.st_size)); // the folder entry, not its contents

        const ScannerItemEntity *dangling = find(items, QStringLiteral("dangling"));
        QCOMPARE(toString(dangling->type), QStringLiteral("ScannerItemType.file"));
        // -1 marks a size that could not be read. It sorts below 0, which puts the dangling link
        // last, after OnlyLink with its 0 bytes.
        QCOMPARE(dangling->size, -1);
        QCOMPARE(dangling->formattedSize(), QStringLiteral("-1 B"));
        QCOMPARE(items.last().name, QStringLiteral("dangling"));
    }

    // A folder that is missing, or a path that is a plain file, gives an empty list and not an
    // error: the result holds a value in both cases.
    void missingFolderOrFileScansEmpty() {
        test::TempHome home;
        const QString file = home.writeFile(QStringLiteral("plain.txt"), 10);
        ScannerDatasourceImpl source;
        QVERIFY(test::await(source.scanDirectory(home.path() + QStringLiteral("/Library/Developer/Xcode/DerivedData")))
                    .value->isEmpty());
        QVERIFY(test::await(source.scanDirectory(file)).value->isEmpty());
    }

    void directorySizeSumsApparentLengthsOfRegularFiles() {
        test::TempHome home;
        home.writeFile(QStringLiteral("Tree/a"), 100);
        home.writeFile(QStringLiteral("Tree/.hidden"), 20);
        home.writeFile(QStringLiteral("Tree/deep/er/still/b"), 3);
        home.mkdir(QStringLiteral("Tree/empty"));
        // Sparse: a length of 64 MB with hardly any blocks; the apparent length counts.
        home.writeFile(QStringLiteral("Tree/sparse"), 64 << 20);
        home.symlink(home.writeFile(QStringLiteral("outside/c"), 7000), QStringLiteral("Tree/link-to-file"));
        home.symlink(home.path() + QStringLiteral("/outside"), QStringLiteral("Tree/link-to-folder"));
        // A FIFO adds no bytes, and opening one for reading would block here, as nothing ever
        // writes to it. The walk has to leave it unopened.
        QVERIFY(::mkfifo(QFile::encodeName(home.path() + QStringLiteral("/Tree/fifo")).constData(), 0644) == 0);

        ScannerDatasourceImpl source;
        // The sum is 100 + 20 + 3 + 67108864 = 67108987. The 7000 bytes behind the two links are
        // not part of it.
        QCOMPARE(*test::await(source.getDirectorySize(home.path() + QStringLiteral("/Tree"))).value,
                 100 + 20 + 3 + (64 << 20));
        QCOMPARE(*test::await(source.getDirectorySize(home.path() + QStringLiteral("/missing"))).value, 0);
    }

    // The parallel walk sums what `find -type f` lists, whatever the tree holds and however
    // many threads share it, and gives back every descriptor it opened.
    void parallelTotalsMatchFind_data() {
        QTest::addColumn<int>("tree");
        QTest::addColumn<int>("depth"); // levels of folders below the root, as far as a thread holds them
        QTest::newRow("links, hard links, sparse files, FIFOs, odd names") << int(Tree::mixed) << 3;
        // The tree has 5,000 levels but the bound is worked out with 64: a thread may keep about
        // that many folders open and has to reach the deeper ones without holding all those above.
        QTest::newRow("a chain 5,000 levels deep") << int(Tree::deepChain) << 64;
        QTest::newRow("100,000 entries in one folder") << int(Tree::wideFolder) << 1;
        QTest::newRow("3,000 folders") << int(Tree::manyFolders) << 3;
    }
    void parallelTotalsMatchFind() {
        QFETCH(int, tree);
        QFETCH(int, depth);
        test::TempHome home;
        const QString root = home.mkdir(QStringLiteral("Tree"));
        // Set up before the tree is built, so a half-built tree is cleared as well. It is
        // destroyed before `home`, so the tree is gone when the temporary folder removes itself.
        auto cleanup = qScopeGuard([&] { removeTree(root); });
        QString problem;
        QVERIFY2(buildTree(Tree(tree), home, root, &problem), qPrintable(problem));
        // The independent count to compare with. Asking for more than 0 keeps an empty or unread
        // tree from passing as 0 equal to 0.
        const qint64 expected = test::findTotal(root);
        QVERIFY(expected > 0);

        const int descriptors = test::openFileDescriptorCount();
        for (int threads : {1, 2, 4, 16}) {
            // Descriptors stay bounded: one per level a thread holds, and a few handed on.
            std::atomic<bool> walking{true};
            std::atomic<int> peak{0};
            // Only this thread writes `peak`, so reading it and storing the new maximum as two
            // steps loses nothing.
            std::thread sampler([&] {
                while (walking) peak = std::max(peak.load(), test::openFileDescriptorCount() - descriptors);
            });
            WorkerPool pool(threads);
            const qint64 total = *test::await(folderApparentSize(root, pool)).value;
            // The sampler is stopped and joined before the checks. A failing QCOMPARE returns from
            // the function, and destroying a thread that is still joinable ends the program.
            walking = false;
            sampler.join();
            QCOMPARE(total, expected);
            // Four threads on the mixed tree (depth 3) may hold 4 * 5 + 5 = 25 descriptors;
            // sixteen threads on the chain (depth 64) may hold 16 * 66 + 66 = 1122.
            const int bound = threads * (depth + 2) + depth + 2;
            QVERIFY2(peak <= bound, qPrintable(QStringLiteral("%1 threads held %2 descriptors at once (at most %3)")
                                                   .arg(threads).arg(peak.load()).arg(bound)));
        }
        // The same total has to come out of the data source, both when asked for the folder's size
        // and as an item in the listing of its parent.
        ScannerDatasourceImpl source;
        QCOMPARE(*test::await(source.getDirectorySize(root)).value, expected);
        const ScannerItemList items = *test::await(source.scanDirectory(home.path())).value;
        QCOMPARE(find(items, QStringLiteral("Tree"))->size, expected);
        QCOMPARE(test::openFileDescriptorCount(), descriptors);
    }

    // Cancelling ends the walk within milliseconds, reports it cancelled and leaves no
    // descriptor open; so does a pool that stops under it.
    void cancelledWalksStopAndCloseEverything_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled mid-walk") << "mid-walk";
        QTest::newRow("cancelled before it starts") << "before";
        QTest::newRow("its pool stops") << "pool stops";
    }
    void cancelledWalksStopAndCloseEverything() {
        QFETCH(QString, how);
        test::TempHome home;
        const QString root = home.path() + QStringLiteral("/Tree");
        QVERIFY(test::generateTree(root, 1000, 15) > 0);
        const int descriptors = test::openFileDescriptorCount();
        {
            // The scope around the pool ends before the descriptors are counted again, so the pool
            // is gone by then and whatever is still open counts as a leak.
            WorkerPool pool(4);
            CancellationSource cancel;
            if (how == QLatin1String("before")) cancel.cancel();
            // The walk reports its end through a callback, and the promise carries the totals back
            // to this thread. It can be set only once, so a callback that ran twice would throw.
            // The callback refers to locals of this scope, hence the wait for it below.
            std::promise<WalkTotals> finished;
            std::future<WalkTotals> result = finished.get_future();
            std::atomic<qint64> endedAt{0};
            QElapsedTimer clock;
            clock.start();
            // The walk gets a duplicate of the folder's descriptor, because the object that
            // openFolder returns is a temporary and ends with this statement.
            startFolderWalk(pool, openFolder(root)->duplicate(), {QByteArray()}, cancel.token(), [&](WalkTotals totals) {
                // Stored before the promise is set, so the time is there when the future becomes
                // ready.
                endedAt = clock.nsecsElapsed();
                finished.set_value(std::move(totals));
            });
            // Three milliseconds let the walk get under way. The tree must be large enough to
            // outlast them, or the walk would finish normally and `cancelled` would be false in
            // the two rows that stop it later.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            const qint64 stoppedAt = clock.nsecsElapsed();
            if (how == QLatin1String("mid-walk")) cancel.cancel();
            if (how == QLatin1String("pool stops")) QVERIFY(pool.stop(std::chrono::milliseconds(1000)));
            // A time limit, so that a walk that never reports fails here instead of hanging in
            // get().
            QCOMPARE(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
            const WalkTotals totals = result.get();
            QVERIFY(totals.cancelled);
            // Ending at 5.2 ms after a stop at 3.1 ms gives 2.1 ms. A walk cancelled before its
            // start can end before `stoppedAt`; the minimum then makes the result 0 and not
            // negative.
            const double latencyMs = double(endedAt - std::min(endedAt.load(), stoppedAt)) / 1e6;
            QVERIFY2(latencyMs < 10 * 100, qPrintable(QStringLiteral("stopped %1 ms after the cancel").arg(latencyMs)));
        }
        QCOMPARE(test::openFileDescriptorCount(), descriptors);
    }

    // Folders swapped for links, files removed between listing and status, folders removed
    // and made unreadable while walks run: nothing crashes, nothing leaks, and no walk ever
    // reaches into a link's target (a huge sparse file outside the tree).
    void walksSurviveATreeChangingUnderThem() {
        test::TempHome home;
        const QString root = home.path() + QStringLiteral("/Tree");
        QVERIFY(test::generateTree(root, 200, 20) > 0);
        const QString outside = home.mkdir(QStringLiteral("outside"));
        // 1 << 40 bytes of apparent length with no data behind them, so one walk that follows a
        // link to it stands out at once. The cast comes before the shift because 1 << 40 does not
        // fit an int.
        QVERIFY(::truncate(QFile::encodeName(home.writeFile(QStringLiteral("outside/huge"), 0)).constData(),
                           qint64(1) << 40) == 0);
        const int descriptors = test::openFileDescriptorCount();

        std::atomic<bool> stop{false};
        // Takes one folder after another: moves it aside, puts a link to `outside` in its place,
        // removes one of its files, takes away its permissions on odd rounds, and puts it back
        // shortly after. The walks keep meeting folders at different stages of this.
        std::thread churn([&] {
            const QByteArray target = QFile::encodeName(outside);
            for (unsigned n = 0; !stop; ++n) {
                // Both numbers come from the same counter: n = 47 gives d7/sub47 and n = 213 gives
                // d3/sub13. Where there is no such folder, the rename fails and the round is
                // skipped.
                const QByteArray folder = QFile::encodeName(root) + "/d" + QByteArray::number(n % 10) + "/sub"
                                          + QByteArray::number(n % 200);
                const QByteArray aside = folder + ".aside";
                if (::rename(folder.constData(), aside.constData()) != 0) continue;
                // The result is taken but not acted on: a step that fails merely leaves the walks
                // another state to cope with.
                [[maybe_unused]] const int linked = ::symlink(target.constData(), folder.constData());
                ::unlink((aside + "/f" + QByteArray::number(n % 20)).constData());
                ::chmod(aside.constData(), n % 2 ? 0 : 0755);
                // For this moment the link is in place and the folder is aside, possibly locked,
                // so that walks have a chance to run into both.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                ::unlink(folder.constData());
                ::chmod(aside.constData(), 0755);
                // Works only once the link is unlinked, because a folder cannot be renamed onto
                // something that is not a folder. Without it the folder would stay under its
                // ".aside" name.
                [[maybe_unused]] const int back = ::rename(aside.constData(), folder.constData());
            }
        });
        WorkerPool pool(4);
        QElapsedTimer clock;
        clock.start();
        int walks = 0;
        qint64 largest = 0;
        // A few walks at least, however slowly a busy machine runs them.
        while (walks < 3 || clock.elapsed() < 400) {
            // The total may differ from walk to walk, so no exact value can be expected. The
            // largest is kept, as a single walk that went through a link is enough to fail.
            largest = std::max(largest, *test::await(folderApparentSize(root, pool)).value);
            ++walks;
        }
        stop = true;
        churn.join();
        QVERIFY(walks > 1);
        // The limit of 1 << 30 bytes is 1024 times smaller than the huge file, so counting that
        // file even once goes over it.
        QVERIFY2(largest < (qint64(1) << 30), qPrintable(QStringLiteral("a walk counted %1 bytes").arg(largest)));
        QCOMPARE(test::openFileDescriptorCount(), descriptors);
    }

    // Attempt 0 is the plain name. Later attempts put a space and the number before the last
    // extension, or at the end where there is none. Only text is built here; "/T" need not exist.
    void trashCandidates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first is plain") << "report.pdf" << 0 << "/T/report.pdf";
        QTest::newRow("numbered before extension") << "report.pdf" << 2 << "/T/report 2.pdf";
        QTest::newRow("no extension") << "Build" << 1 << "/T/Build 1";
        // A dot at the very start does not begin an extension: ".env" has none and gets its number
        // at the end, while the extension of ".config.json" begins at its second dot.
        QTest::newRow("hidden file") << ".env" << 1 << "/T/.env 1";
        QTest::newRow("hidden with extension") << ".config.json" << 1 << "/T/.config 1.json";
        QTest::newRow("last extension only") << "archive.tar.gz" << 1 << "/T/archive.tar 1.gz";
        // A final dot is treated like an extension and stays at the end, behind the number.
        QTest::newRow("trailing dot") << "notes." << 1 << "/T/notes 1.";
        // Taken as a whole. Split at its second dot, it would become ". 1." instead.
        QTest::newRow("dot dot") << ".." << 1 << "/T/.. 1";
        QTest::newRow("many digits") << "a.b" << 12 << "/T/a 12.b";
    }
    void trashCandidates() {
        QFETCH(QString, name);
        QFETCH(int, attempt);
        QFETCH(QString, expected);
        QCOMPARE(trashCandidate(QStringLiteral("/T"), name, attempt), expected);
    }

    void moveToTrashPicksTheFirstFreeName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "report.pdf" << false << QStringList{} << "report.pdf";
        QTest::newRow("two taken") << "report.pdf" << false << QStringList{"report.pdf", "report 1.pdf"}
                                   << "report 2.pdf";
        QTest::newRow("folder") << "Build" << true << QStringList{"Build"} << "Build 1";
        QTest::newRow("hidden") << ".env" << false << QStringList{".env"} << ".env 1";
        QTest::newRow("double extension") << "archive.tar.gz" << false << QStringList{"archive.tar.gz"}
                                          << "archive.tar 1.gz";
        QTest::newRow("trailing dot") << "notes." << false << QStringList{"notes."} << "notes 1.";
        // The search counts up from the plain name and stops at the first free one: "log.txt" is
        // taken and "log 1.txt" is free, so the taken "log 2.txt" plays no part.
        QTest::newRow("gap is reused") << "log.txt" << false << QStringList{"log.txt", "log 2.txt"} << "log 1.txt";
    }
    void moveToTrashPicksTheFirstFreeName() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        test::TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        // Entries already in the Trash are 1 byte long and the moved one 42, so sizes alone tell
        // at the end whether one replaced another.
        for (const QString &existing : taken) home.writeFile(QStringLiteral(".Trash/") + existing, 1);
        // writeFile returns the path of the file inside; chopping the 6 characters of "/inner"
        // leaves the folder that is to be moved.
        const QString path = folder ? home.writeFile(QStringLiteral("Downloads/") + name + QStringLiteral("/inner"), 42)
                                        .chopped(6)
                                    : home.writeFile(QStringLiteral("Downloads/") + name, 42);

        ScannerDatasourceImpl source;
        QCOMPARE(test::await(source.moveToTrash(path)).value->done, true);
        QVERIFY(!exists(path));
        const QString target = home.path() + QStringLiteral("/.Trash/") + expected;
        QCOMPARE(QFileInfo(target).isDir(), folder);
        QCOMPARE(folder ? QFileInfo(target + QStringLiteral("/inner")).size() : QFileInfo(target).size(), 42);
        for (const QString &existing : taken) // nothing already there was replaced
            QCOMPARE(QFileInfo(home.path() + QStringLiteral("/.Trash/") + existing).size(), 1);
    }

    // A dangling link occupies its name as much as a file does. A test that follows links would
    // take "report.pdf" for free, so the file has to land as "report 1.pdf" with the link
    // untouched.
    void trashKeepsADanglingLinkAtTheCandidateName() {
        test::TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        const QString gone = home.path() + QStringLiteral("/gone");
        const QString linkInTrash = home.symlink(gone, QStringLiteral(".Trash/report.pdf"));
        const QString file = home.writeFile(QStringLiteral("Downloads/report.pdf"), 9);

        ScannerDatasourceImpl source;
        QCOMPARE(test::await(source.moveToTrash(file)).value->done, true);
        QVERIFY(isLink(linkInTrash));
        QCOMPARE(QFileInfo(linkInTrash).symLinkTarget(), gone);
        QCOMPARE(QFileInfo(home.path() + QStringLiteral("/.Trash/report 1.pdf")).size(), 9);
        QCOMPARE(trashNames(home.path()), (QStringList{"report 1.pdf", "report.pdf"}));
    }

    // A plain rename would silently replace both targets, the existing file and the empty folder.
    // This one must fail with EEXIST and leave source and target as they were.
    void noReplaceRenameRefusesAnythingAtTheTarget() {
        // What a check-then-rename cannot promise: something appearing at the target between
        // the two steps. The rename itself must refuse, for a file and for an empty folder.
        test::TempHome home;
        const QString from = home.writeFile(QStringLiteral("from"), 5);
        const QString fileTarget = home.writeFile(QStringLiteral("file-target"), 1);
        const QString folderTarget = home.mkdir(QStringLiteral("folder-target"));
        const QString folderFrom = home.mkdir(QStringLiteral("folder-from"));

        // Cleared first, so that the EEXIST read below comes from the call and not from something
        // earlier.
        errno = 0;
        QVERIFY(!renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(fileTarget)));
        QCOMPARE(errno, EEXIST);
        QVERIFY(!renameWithoutReplacing(QFile::encodeName(folderFrom), QFile::encodeName(folderTarget)));
        QCOMPARE(errno, EEXIST);
        QCOMPARE(QFileInfo(fileTarget).size(), 1);
        QCOMPARE(QFileInfo(from).size(), 5);
        // The same source does move to a free name, which shows that the refusals came from the
        // targets.
        QVERIFY(renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(home.path() + "/free")));
        QCOMPARE(QFileInfo(home.path() + "/free").size(), 5);
    }

    // The entry in the Trash must be the link, while the 77 bytes it points to stay in their old
    // place. A move that resolved the path first would take the file itself.
    void moveToTrashMovesALinkAsTheLink() {
        test::TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        const QString target = home.writeFile(QStringLiteral("elsewhere/data.bin"), 77);
        const QString link = home.symlink(target, QStringLiteral("Downloads/data-link"));
        ScannerDatasourceImpl source;
        QCOMPARE(test::await(source.moveToTrash(link)).value->done, true);
        QVERIFY(isLink(home.path() + QStringLiteral("/.Trash/data-link")));
        QCOMPARE(QFileInfo(target).size(), 77);
    }

    // "link/" names the link's target: delete and move must still act on the link alone.
    void aTrailingSlashNeverReachesThroughALink() {
        test::TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        const QString precious = home.writeFile(QStringLiteral("keep/precious.txt"), 11);
        const QString deleteLink = home.symlink(home.path() + QStringLiteral("/keep"), QStringLiteral("Downloads/gone"));
        const QString trashLink = home.symlink(home.path() + QStringLiteral("/keep"), QStringLiteral("Downloads/moved"));
        ScannerDatasourceImpl source;

        // One slash here and two in the move below, so taking off a single character would not be
        // enough.
        QCOMPARE(test::await(source.deleteItem(deleteLink + QStringLiteral("/"))).value->done, true);
        QVERIFY(!exists(deleteLink));
        QCOMPARE(QFileInfo(precious).size(), 11);

        QCOMPARE(test::await(source.moveToTrash(trashLink + QStringLiteral("//"))).value->done, true);
        QVERIFY(isLink(home.path() + QStringLiteral("/.Trash/moved")));
        QCOMPARE(QFileInfo(precious).size(), 11);
        QVERIFY(QFileInfo(home.path() + QStringLiteral("/keep")).isDir());
    }

    void moveToTrashRefusesWhatItCannotMove() {
        test::TempHome home;
        const QString file = home.writeFile(QStringLiteral("Downloads/a.txt"), 3);
        const QString dangling = home.symlink(home.path() + QStringLiteral("/nowhere"), QStringLiteral("Downloads/dl"));
        ScannerDatasourceImpl source;

        // No Trash folder: nothing moves, nothing is created, and the system says why.
        QCOMPARE(*test::await(source.moveToTrash(file)).value, FileOutcome::fromErrno(ENOENT));
        QVERIFY(QFile::exists(file));
        QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/.Trash")));

        home.mkdir(QStringLiteral(".Trash"));
        // The Trash exists now, and the link is still refused: a link is moved only when it leads
        // somewhere. It stays in place, and the path with nothing at it is refused in the same
        // way.
        QCOMPARE(test::await(source.moveToTrash(dangling)).value->done, false);
        QVERIFY(isLink(dangling));
        QCOMPARE(test::await(source.moveToTrash(home.path() + QStringLiteral("/Downloads/missing"))).value->done, false);
        QVERIFY(trashNames(home.path()).isEmpty());
    }

    // The move never needs to look inside the Trash: one it may write into but not list
    // still receives the entry, under the next free name when the first is taken.
    void trashThatCannotBeListedStillReceives() {
        test::TempHome home;
        // nobody has to pass through the home folder to reach what is below it, and temporary
        // folders are commonly open to their owner alone.
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
        const QString trash = home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral(".Trash/report.pdf"), 1);
        const QString file = home.writeFile(QStringLiteral("Downloads/report.pdf"), 9);
        const QString downloads = home.path() + QStringLiteral("/Downloads");
        // A rename needs write permission in the folder it leaves and in the one it enters, so
        // nobody is given both. Giving files away takes root, so this test has to start as root.
        for (const QString &owned : {trash, downloads, file})
            QVERIFY(::chown(QFile::encodeName(owned).constData(), kNobody, kNobody) == 0);
        // 0300 is write and search without read: names can be created and looked up in the folder,
        // but not listed.
        QVERIFY(::chmod(QFile::encodeName(trash).constData(), 0300) == 0);

        QString problem;
        // The answer comes back as text because the child works on a copy of this process's
        // memory; a variable set inside the lambda would not change here.
        const QByteArray moved = runAsNobody(trash, [&] {
            return QByteArray(moveIntoTrash(file, trash).done ? "moved" : "refused");
        }, &problem);
        // The mode is put back before any check, so that clean-up does not depend on the checks
        // passing.
        QVERIFY(::chmod(QFile::encodeName(trash).constData(), 0755) == 0);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(moved, QByteArray("moved"));
        QVERIFY(!exists(file));
        QCOMPARE(QFileInfo(trash + QStringLiteral("/report.pdf")).size(), 1);
        QCOMPARE(QFileInfo(trash + QStringLiteral("/report 1.pdf")).size(), 9);
    }

    // An entry on another file system cannot be renamed into ~/.Trash: it goes into that
    // volume's own .Trashes/<uid>, made as Finder makes it, under the next free name.
    void moveToTrashFromAnotherVolume() {
        QTemporaryDir otherVolume(QStringLiteral("/dev/shm/zazo-scanner-XXXXXX"));
        if (!otherVolume.isValid()) ZAZO_SKIP_OR_FAIL("no second file system (/dev/shm) to move from");
        test::TempHome home;
        struct stat a, b;
        QVERIFY(::stat(QFile::encodeName(otherVolume.path()).constData(), &a) == 0);
        QVERIFY(::stat(QFile::encodeName(home.path()).constData(), &b) == 0);
        // Equal device numbers mean one file system, where a plain rename into ~/.Trash works and
        // the volume's own Trash would not be used.
        if (a.st_dev == b.st_dev) ZAZO_SKIP_OR_FAIL("/dev/shm is on the same file system as the temporary folder");
        QCOMPARE(mountPointOf(otherVolume.path()), QStringLiteral("/dev/shm"));
        home.mkdir(QStringLiteral(".Trash"));
        const QString trashes = QStringLiteral("/dev/shm/.Trashes");
        const QString own = trashes + QLatin1Char('/') + QString::number(::geteuid());
        // The Trash belongs to all of /dev/shm and may be there already. What existed is noted
        // first, so that the clean-up takes away only folders this test caused to be made.
        const bool hadTrashes = QFileInfo::exists(trashes);
        const bool hadOwn = QFileInfo::exists(own);
        // The random name of the temporary folder also names the files, which keeps them from
        // clashing with other entries in the shared Trash.
        const QString stem = QFileInfo(otherVolume.path()).fileName();
        const QString first = otherVolume.path() + QLatin1Char('/') + stem + QStringLiteral(".mov");
        // Same file name in a subfolder, so the second move finds the name taken by the first and
        // has to land with " 1" before the extension.
        const QString second = otherVolume.path() + QStringLiteral("/again/") + stem + QStringLiteral(".mov");
        QVERIFY(QDir().mkpath(otherVolume.path() + QStringLiteral("/again")));
        for (const QString &path : {first, second}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4 and 6 bytes, so the lengths tell afterwards which file landed under which name.
            f.write(path == first ? "data" : "second");
        }

        ScannerDatasourceImpl source;
        const FileOutcome movedFirst = *test::await(source.moveToTrash(first)).value;
        const FileOutcome movedSecond = *test::await(source.moveToTrash(second)).value;
        const QString landed = own + QLatin1Char('/') + stem + QStringLiteral(".mov");
        const QString landedAgain = own + QLatin1Char('/') + stem + QStringLiteral(" 1.mov");
        // Sizes and modes are read while the entries are still there; the checks come after the
        // clean-up and use these copies.
        const qint64 firstSize = QFileInfo(landed).size();
        const qint64 secondSize = QFileInfo(landedAgain).size();
        struct stat trashesStatus = {}, ownStatus = {};
        ::lstat(QFile::encodeName(trashes).constData(), &trashesStatus);
        ::lstat(QFile::encodeName(own).constData(), &ownStatus);
        // Leave /dev/shm as it was before checking anything.
        QFile::remove(landed);
        QFile::remove(landedAgain);
        // rmdir removes a folder only when it is empty, so entries put there by something else in
        // the meantime are kept.
        if (!hadOwn) ::rmdir(QFile::encodeName(own).constData());
        if (!hadTrashes) ::rmdir(QFile::encodeName(trashes).constData());

        QCOMPARE(movedFirst, FileOutcome::success());
        QCOMPARE(movedSecond, FileOutcome::success());
        QVERIFY(!exists(first));
        QVERIFY(!exists(second));
        QCOMPARE(firstSize, 4);
        QCOMPARE(secondSize, 6);
        QVERIFY(trashNames(home.path()).isEmpty());
        // 01333 lets owner, group and others create and look up entries but not list them, and the
        // sticky bit keeps users from removing each other's folders. The mask 07777 cuts off the
        // file type bits. A folder that was there before may have other modes and is not checked.
        if (!hadTrashes) QCOMPARE(trashesStatus.st_mode & 07777, mode_t(01333));
        if (!hadOwn) QCOMPARE(ownStatus.st_mode & 07777, mode_t(0700));
    }

    // A volume's Trash is made with Finder's modes; a .Trashes or user folder that is a link,
    // or a user folder someone else owns, is refused and nothing is made through it.
    void volumeTrashFolders() {
        // Plain temporary folders serve as volume roots: volumeTrashAt works from the root it is
        // given, whether or not anything is mounted there.
        QTemporaryDir volume;
        QTemporaryDir elsewhere;
        const QString uid = QString::number(::geteuid());
        const VolumeTrash made = volumeTrashAt(volume.path());
        QCOMPARE(made.outcome, FileOutcome::success());
        QCOMPARE(made.folder, volume.path() + QStringLiteral("/.Trashes/") + uid);
        QCOMPARE(QFileInfo(volume.path() + QStringLiteral("/.Trashes")).permissions() & QFile::WriteOther,
                 QFile::WriteOther);
        QCOMPARE(volumeTrashAt(volume.path()).folder, made.folder); // found again as it is

        QTemporaryDir linked;
        QVERIFY(QFile::link(elsewhere.path(), linked.path() + QStringLiteral("/.Trashes")));
        // The link leads to a real folder and is still refused as not being one. Following it
        // would put entries wherever the link points, so nothing may appear in `elsewhere`.
        QCOMPARE(volumeTrashAt(linked.path()).outcome, FileOutcome::fromErrno(ENOTDIR));
        QVERIFY(QDir(elsewhere.path()).isEmpty());

        QTemporaryDir foreign;
        QVERIFY(QDir().mkpath(foreign.path() + QStringLiteral("/.Trashes/") + uid));
        // The folder has the right name but another owner, and that alone must lead to EPERM.
        // Changing the owner takes root.
        QVERIFY(::chown(QFile::encodeName(foreign.path() + QStringLiteral("/.Trashes/") + uid).constData(), kNobody,
                        kNobody) == 0);
        QCOMPARE(volumeTrashAt(foreign.path()).outcome, FileOutcome::fromErrno(EPERM));
    }

    // The tree holds links to a folder, to a file and to nothing, at different depths. They all go
    // with it, and what the first two point to must be left whole.
    void deleteRemovesTreesButNeverWhatLinksPointTo() {
        test::TempHome home;
        const QString outside = home.writeFile(QStringLiteral("keep/precious.txt"), 11);
        home.writeFile(QStringLiteral("Caches/App/a/b/c/file"), 5);
        home.writeFile(QStringLiteral("Caches/App/.hidden"), 5);
        home.mkdir(QStringLiteral("Caches/App/empty"));
        home.symlink(home.path() + QStringLiteral("/keep"), QStringLiteral("Caches/App/a/link-to-folder"));
        home.symlink(outside, QStringLiteral("Caches/App/link-to-file"));
        home.symlink(home.path() + QStringLiteral("/nowhere"), QStringLiteral("Caches/App/a/b/dangling"));
        const QString folderLink = home.symlink(home.path() + QStringLiteral("/keep"), QStringLiteral("Caches/keep-link"));

        ScannerDatasourceImpl source;
        QCOMPARE(test::await(source.deleteItem(home.path() + QStringLiteral("/Caches/App"))).value->done, true);
        QVERIFY(!exists(home.path() + QStringLiteral("/Caches/App")));
        // Here the entry to delete is itself a link to a folder, so the deletion must not begin
        // inside the target.
        QCOMPARE(test::await(source.deleteItem(folderLink)).value->done, true);
        QVERIFY(!exists(folderLink));
        QCOMPARE(QFileInfo(outside).size(), 11);
        QCOMPARE(QDir(home.path() + QStringLiteral("/keep")).entryList(QDir::Files), QStringList{"precious.txt"});
    }

    // A dangling link named directly is refused and stays, although one inside a tree goes when
    // the tree is deleted. A path with nothing at it is refused as well.
    void deleteRefusesWhatIsNotThere() {
        test::TempHome home;
        const QString dangling = home.symlink(home.path() + QStringLiteral("/nowhere"), QStringLiteral("dl"));
        const QString file = home.writeFile(QStringLiteral("file.txt"), 1);
        ScannerDatasourceImpl source;
        QCOMPARE(test::await(source.deleteItem(dangling)).value->done, false);
        QVERIFY(isLink(dangling));
        QCOMPARE(test::await(source.deleteItem(home.path() + QStringLiteral("/missing"))).value->done, false);
        // A plain file is deleted by the same source, so the refusals above came from the entries
        // themselves.
        QCOMPARE(test::await(source.deleteItem(file)).value->done, true);
        QVERIFY(!exists(file));
    }
};

// The class uses Q_OBJECT in a .cpp file, so the output of moc is included after it, where the
// full class is known.
QTEST_GUILESS_MAIN(TestScannerDatasource)
#include "test_scanner_datasource.moc"
