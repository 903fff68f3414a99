#pragma once

#include <QString>

namespace zazo::test {

// Writes `folders` × `filesPerFolder` files of varying length below `root` (created; ten
// groups of folders under it); returns their total length, or -1 when anything failed.
// Plain system calls: a hundred thousand files take about a second.
qint64 generateTree(const QString &root, int folders, int filesPerFolder);

// What `find DIR -type f -printf '%s\n'` sums, run as the current user: regular files, links
// neither followed nor entered, hard links counted each time, what cannot be read skipped.
// -1 when find could not be run.
qint64 findTotal(const QString &root);

// Descriptors this process holds open on files and folders now (from /proc/self/fd; the
// threads' own event descriptors and pipes left out), -1 where unknown.
int openFileDescriptorCount();

} // namespace zazo::test
