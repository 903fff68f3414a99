/*
 * Builds real repositories on disk through libgit2. The repository must be initialised before its
 * index is filled or its config extended, and a failed step ends the test process through qFatal.
 */
#include "git_fixture.h"

#include <QDir>
#include <QFile>

#include <git2.h>

namespace zazo::test {
namespace {

// libgit2 signals failure with a negative code. qFatal does not return, so callers need no error
// path.
void check(int result, const char *what) {
    if (result < 0) {
        const git_error *error = git_error_last();
        qFatal("%s failed: %s", what, error ? error->message : "unknown");
    }
}

void writeText(const QString &path, const QString &text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
}

} // namespace

void initGitRepository(const QString &folder, const QString &ignore) {
    // libgit2 counts these calls, so each init needs its own shutdown and may nest inside other
    // use of the library.
    git_libgit2_init();
    QDir().mkpath(folder);
    git_repository *repository = nullptr;
    check(git_repository_init(&repository, QFile::encodeName(folder).constData(), 0), "git_repository_init");
    git_repository_free(repository);
    if (!ignore.isEmpty()) writeText(folder + QStringLiteral("/.gitignore"), ignore);
    git_libgit2_shutdown();
}

void addToGitIndex(const QString &workTree, const QStringList &files) {
    git_libgit2_init();
    git_repository *repository = nullptr;
    check(git_repository_open(&repository, QFile::encodeName(workTree).constData()), "git_repository_open");
    git_index *index = nullptr;
    check(git_repository_index(&index, repository), "git_repository_index");
    // Adding by path disregards ignore rules, so a file under an ignored build/ can still become
    // tracked.
    for (const QString &file : files) check(git_index_add_bypath(index, QFile::encodeName(file).constData()), "git_index_add_bypath");
    // Until this write the entries exist only in memory.
    check(git_index_write(index), "git_index_write");
    git_index_free(index);
    git_repository_free(repository);
    git_libgit2_shutdown();
}

void requireUnknownGitExtension(const QString &workTree) {
    QFile config(workTree + QStringLiteral("/.git/config"));
    if (!config.open(QIODevice::Append)) qFatal("cannot extend %s", qPrintable(config.fileName()));
    // The later value overrides the earlier format version; extensions take effect from version 1.
    config.write("[core]\n\trepositoryformatversion = 1\n[extensions]\n\tzazoUnknownExtension = true\n");
}

} // namespace zazo::test
