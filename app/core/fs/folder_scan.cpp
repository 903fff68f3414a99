/*
 * Sizes the entries of a folder in two stages. listFolder reads the first level, measuring
 * non-folders on the spot and collecting the folders' names; walkFolders then sums up each of
 * those folders, and finishScan puts the sums back and sorts. folderApparentSize skips the listing
 * and walks the folder itself. An OpenFolder carries the descriptor between stages, so the walk
 * starts from the folder that was opened, even if its path changes meanwhile.
 */
#include "core/fs/folder_scan.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/fs/dir_stream.h"
#include "core/fs/folder_walk.h"
#include "core/fs/home_folder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace zazo {
namespace {

bool isDirectoryEntry(const DirStream &dir, const dirent &entry) {
    // Some file systems leave the type out; the lookup then must not follow links, or a link to a
    // folder would be walked as one.
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat status;
    return ::fstatat(dir.fd(), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

// The switch that lets the program in. Downloads has one of its own under Files and Folders,
// which takes effect at once; Full Disk Access is read only when the program starts.
QString whereToAllow(const QString &folder) {
    const QString home = homeFolder().value_or(QString());
    const QString downloads = home + QStringLiteral("/Downloads");
    if (!home.isEmpty() && (folder == downloads || folder.startsWith(downloads + QLatin1Char('/'))))
        return QStringLiteral("Allow it in System Settings > Privacy & Security > Files and Folders > Downloads Folder.");
    return QStringLiteral("Allow it in System Settings > Privacy & Security > Full Disk Access. Then quit and reopen "
                          "Corvane Zazo.");
}

// Whether the refusal comes at open or at the first read is up to the system.
void failIfRefused(const QString &folder, int error) {
    if (error == EACCES || error == EPERM)
        throw DefiniteFailure(QStringLiteral("No permission to read ") + folder + QStringLiteral(". ") + whereToAllow(folder));
}

} // namespace

FolderListing listFolder(const QString &folder) {
    FolderListing listing;
    const QByteArray native = QFile::encodeName(folder);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        failIfRefused(folder, errno);
        return listing;
    }
    listing.folder = std::make_shared<OpenFolder>(fd);
    // DirStream closes the descriptor it gets, so it reads from a duplicate and the listing keeps
    // its own for the walk.
    DirStream dir(listing.folder->duplicate());
    if (!dir.isOpen()) return listing;

    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const dirent *entry = dir.next()) {
        FolderEntry found;
        found.name = QFile::decodeName(entry->d_name);
        found.path = prefix + found.name;
        if (isDirectoryEntry(dir, *entry)) {
            found.isFolder = true;
            // Taken before the append below, so the size is this entry's index to be. Both vectors
            // grow together: position i in each means the same folder.
            listing.folderEntries.push_back(listing.entries.size());
            listing.folderNames.emplace_back(entry->d_name);
        } else {
            // Files, links and everything else: what the entry resolves to, following links.
            struct stat status;
            found.size = ::fstatat(dir.fd(), entry->d_name, &status, 0) == 0 ? qint64(status.st_size) : -1;
        }
        listing.entries.append(std::move(found));
    }
    // Once something was listed, a later read error leaves the partial listing standing.
    if (dir.failed() && listing.entries.isEmpty()) failIfRefused(folder, dir.error());
    return listing;
}

FolderEntryList finishScan(FolderListing listing, const WalkTotals &totals) {
    FolderEntryList entries = std::move(listing.entries);
    // Sizes come in the order of folderNames: with entries a.txt, b, c and folders b and c,
    // folderEntries is {1, 2} and sizes[0] goes to entries[1].
    for (size_t i = 0; i < listing.folderEntries.size() && i < totals.sizes.size(); ++i)
        entries[listing.folderEntries[i]].size = totals.sizes[i];
    // Equal sizes keep their listing order, and entries of size -1 end up last.
    std::stable_sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) { return a.size > b.size; });
    return entries;
}

std::shared_ptr<OpenFolder> openFolder(const QString &folder) {
    const QByteArray native = QFile::encodeName(folder);
    return std::make_shared<OpenFolder>(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The listing runs on the walk pool too: on a cold disk even one folder's listing waits for
// the disk.
QCoro::Task<FolderEntryList> scanFolder(QString folder, WorkerPool &pool, CancellationToken cancel) {
    auto list = [folder] { return listFolder(folder); };
    FolderListing listing = co_await runOnWorker(pool, std::move(list));
    if (cancel.isCancelled()) throw Cancelled();
    // The walk closes its base when it ends, so the descriptor is handed over here. With -1 there
    // are no names either, and the walk ends at once with no sizes.
    const int base = listing.folder ? listing.folder->take() : -1;
    const WalkTotals totals = co_await walkFolders(pool, base, listing.folderNames, cancel);
    // A stopped walk still delivers the sums it had reached; raising here keeps them from passing
    // for real sizes.
    if (totals.cancelled) throw Cancelled();
    co_return finishScan(std::move(listing), totals);
}

QCoro::Task<qint64> folderApparentSize(QString folder, WorkerPool &pool, CancellationToken cancel) {
    auto open = [folder] { return openFolder(folder); };
    const std::shared_ptr<OpenFolder> opened = co_await runOnWorker(pool, std::move(open));
    if (cancel.isCancelled()) throw Cancelled();
    // The single empty name stands for the base itself, so there is exactly one size and front()
    // is valid. A base of -1 gives 0 bytes, not an error.
    const WalkTotals totals = co_await walkFolders(pool, opened->take(), {QByteArray()}, cancel);
    if (totals.cancelled) throw Cancelled();
    co_return totals.sizes.front();
}

} // namespace zazo
