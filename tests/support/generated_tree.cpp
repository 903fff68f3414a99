/*
 * Builds a file tree of predictable size and measures one independently, by summing the sizes find
 * reports; a third function counts the files and folders the process holds open. generateTree
 * stops at the first failing call and leaves what it has already created.
 */
#include "support/generated_tree.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zazo::test {

qint64 generateTree(const QString &root, int folders, int filesPerFolder) {
    const QByteArray base = QFile::encodeName(root);
    // Fails when root already exists, so the total never leaves out older files.
    if (::mkdir(base.constData(), 0755) != 0) return -1;
    for (int group = 0; group < 10; ++group) {
        if (::mkdir((base + "/d" + QByteArray::number(group)).constData(), 0755) != 0) return -1;
    }
    qint64 total = 0;
    for (int f = 0; f < folders; ++f) {
        const QByteArray folder = base + "/d" + QByteArray::number(f % 10) + "/sub" + QByteArray::number(f);
        if (::mkdir(folder.constData(), 0755) != 0) return -1;
        for (int i = 0; i < filesPerFolder; ++i) {
            const QByteArray file = folder + "/f" + QByteArray::number(i);
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) return -1;
            // Folder 200, file 10 gives (6200 + 70) % 5000 = 1270 bytes; ftruncate sets that
            // length without writing any data.
            const off_t length = (f * 31 + i * 7) % 5000;
            const bool ok = ::ftruncate(fd, length) == 0;
            ::close(fd);
            if (!ok) return -1;
            total += length;
        }
    }
    return total;
}

int openFileDescriptorCount() {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists()) return -1;
    int count = 0;
    // QDir::System is needed to list links whose target is no real path. The list is complete
    // before the links are read, so the descriptor used for listing is closed again and not
    // counted.
    for (const QString &entry : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Fifteen bytes are enough, as only the first character is examined.
        char target[16] = {};
        const QByteArray link = QFile::encodeName(fds.filePath(entry));
        // Files and folders read "/…"; pipes, sockets and event descriptors "pipe:[…]" and the like.
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && target[0] == '/') ++count;
    }
    return count;
}

qint64 findTotal(const QString &root) {
    const QByteArray command = "find '" + QFile::encodeName(root) + "' -type f -printf '%s\\n' 2>/dev/null";
    FILE *pipe = ::popen(command.constData(), "r");
    if (!pipe) return -1;
    qint64 total = 0;
    char line[64];
    while (std::fgets(line, sizeof line, pipe)) total += QByteArray(line).trimmed().toLongLong();
    ::pclose(pipe);
    return total;
}

} // namespace zazo::test
