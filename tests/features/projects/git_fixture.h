#pragma once

#include <QString>
#include <QStringList>

namespace zazo::test {

// Git work trees for the tests, made with libgit2 so that no git program is needed.

// An empty repository in `folder` (created as needed), with `ignore` as its .gitignore
// (none when empty).
void initGitRepository(const QString &folder, const QString &ignore = {});
// Puts the files (relative to the work tree, existing) into the repository's index, as a
// commit of them would leave it.
void addToGitIndex(const QString &workTree, const QStringList &files);
// Makes the repository one libgit2 refuses to open: it names an extension nobody knows.
void requireUnknownGitExtension(const QString &workTree);

} // namespace zazo::test
