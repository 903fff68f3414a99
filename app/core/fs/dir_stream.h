#pragma once

#include <dirent.h>

namespace zazo {

// One open folder read entry by entry, "." and ".." left out. Owns the descriptor it is
// given (also when opening the stream fails) and closes it when destroyed.
class DirStream {
public:
    explicit DirStream(int fd);
    ~DirStream();
    DirStream(const DirStream &) = delete;
    DirStream &operator=(const DirStream &) = delete;

    bool isOpen() const { return dir_ != nullptr; }
    int fd() const { return dirfd(dir_); }

    // The next entry, or null at the end or on a read error (then failed() is true).
    const dirent *next();
    bool failed() const { return failed_; }
    // The errno of the read error that ended the listing; 0 when none did.
    int error() const { return error_; }
    void rewind();

    // Opens the folder `name` below `parentFd` without ever following a link; -1 on failure.
    static int openChild(int parentFd, const char *name);

private:
    DIR *dir_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

} // namespace zazo
