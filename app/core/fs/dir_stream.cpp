/*
 * Wraps a POSIX directory stream so that it closes itself, and tells a read error from the normal
 * end of the listing.
 */
#include "core/fs/dir_stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zazo {

DirStream::DirStream(int fd) {
    if (fd < 0) {
        failed_ = true;
        return;
    }
    // fdopendir takes the descriptor over only when it succeeds, so the failure branch has to
    // close it.
    dir_ = ::fdopendir(fd);
    if (!dir_) {
        ::close(fd);
        failed_ = true;
    }
}

DirStream::~DirStream() {
    if (dir_) ::closedir(dir_);
}

const dirent *DirStream::next() {
    if (!dir_) return nullptr;
    for (;;) {
        // readdir returns null both at the end and on error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent *entry = ::readdir(dir_);
        if (!entry) {
            if (errno != 0) {
                failed_ = true;
                error_ = errno;
            }
            return nullptr;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        return entry;
    }
}

void DirStream::rewind() {
    if (dir_) ::rewinddir(dir_);
}

int DirStream::openChild(int parentFd, const char *name) {
    return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace zazo
