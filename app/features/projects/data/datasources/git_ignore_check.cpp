#include "features/projects/data/datasources/git_ignore_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <git2.h>

namespace zazo {
namespace {

void initializeOnce() {
    // Reference-counted inside libgit2 and never shut down: its global state lives as long
    // as the program.
    static const int initialized = git_libgit2_init();
    Q_UNUSED(initialized);
}

} // namespace

const QString GitIgnoreCheck::notIgnored = QStringLiteral("Kept: not ignored by git");
const QString GitIgnoreCheck::tracked = QStringLiteral("Kept: tracked by git");
const QString GitIgnoreCheck::unreadable = QStringLiteral("Kept: git repository could not be read");

struct GitIgnoreCheck::Repository {
    git_repository *repository = nullptr;
    git_index *index = nullptr;
    QString workdir; // canonical, ending in '/'

    ~Repository() {
        git_index_free(index);
        git_repository_free(repository);
    }
};

GitIgnoreCheck::GitIgnoreCheck() { initializeOnce(); }
GitIgnoreCheck::~GitIgnoreCheck() = default;

GitIgnoreCheck::Lookup GitIgnoreCheck::repositoryFor(const QString &parent) {
    const auto seen = byFolder_.constFind(parent);
    if (seen != byFolder_.cend()) return *seen;
    Lookup lookup = open(parent);
    byFolder_.insert(parent, lookup);
    return lookup;
}

GitIgnoreCheck::Lookup GitIgnoreCheck::open(const QString &parent) {
    git_repository *opened = nullptr;
    const QByteArray native = QFile::encodeName(parent);
    const int result = git_repository_open_ext(&opened, native.constData(), 0, nullptr);
    if (result == GIT_ENOTFOUND) return {};
    auto repository = std::make_shared<Repository>();
    repository->repository = opened;
    const char *workdir = result == 0 ? git_repository_workdir(opened) : nullptr;
    // Refused, damaged, or bare: nothing in it can be vouched for.
    if (!workdir) return {nullptr, true};
    const QString key = QFile::decodeName(workdir);
    const auto known = byWorkdir_.constFind(key);
    if (known != byWorkdir_.cend()) return {*known, false};
    if (git_repository_index(&repository->index, opened) != 0) return {nullptr, true};
    QString canonical = QFileInfo(key).canonicalFilePath();
    if (!canonical.endsWith(QLatin1Char('/'))) canonical += QLatin1Char('/');
    repository->workdir = canonical;
    byWorkdir_.insert(key, repository);
    return {repository, false};
}

QString GitIgnoreCheck::keptReason(const QString &folder) {
    const QFileInfo info(folder);
    const Lookup lookup = repositoryFor(info.absolutePath());
    if (lookup.unreadable) return unreadable;
    Repository *repository = lookup.repository.get();
    if (!repository) return {};

    // Both sides canonical: the searched folder may be a link, libgit2's work tree never is.
    const QString canonical = info.canonicalPath() + QLatin1Char('/') + info.fileName();
    if (!canonical.startsWith(repository->workdir)) return unreadable;
    const QByteArray relative = QFile::encodeName(canonical.mid(repository->workdir.size()));

    int ignored = 0;
    if (git_ignore_path_is_ignored(&ignored, repository->repository, relative.constData()) != 0) return unreadable;
    if (!ignored) return notIgnored;
    size_t position = 0;
    const QByteArray prefix = relative + '/';
    const int found = git_index_find_prefix(&position, repository->index, prefix.constData());
    if (found == 0) return tracked;
    if (found != GIT_ENOTFOUND) return unreadable;
    return {};
}

} // namespace zazo
