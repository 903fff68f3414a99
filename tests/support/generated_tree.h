#pragma once

#include <QString>

namespace zazo::test {

// Writes `folders` × `filesPerFolder` files of varying length below `root` (created; ten
// groups of folders under it); returns their total length, or -1 when anything failed.
// Plain system calls: a hundred thousand files take about a second.
qint64 generateTree(const QString &root, int folders, int filesPerFolder);

// Descriptors this process holds open on files and folders now (from /proc/self/fd; the
// threads' own event descriptors and pipes left out), -1 where unknown.
int openFileDescriptorCount();

} // namespace zazo::test
