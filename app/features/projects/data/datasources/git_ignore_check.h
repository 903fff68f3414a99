#pragma once

#include <QHash>
#include <QString>

#include <memory>

struct git_repository;
struct git_index;

namespace zazo {

// Whether git lets an artifact folder go, read through libgit2 (no git program runs: on a
// Mac without the Command Line Tools /usr/bin/git opens an install dialog). Outside a work
// tree nothing is asked; inside one the folder must be ignored and hold nothing git tracks
// (an ignore rule does not untrack what was committed). Repositories and their indexes are
// opened once per object. Blocking; one object per thread.
class GitIgnoreCheck {
public:
    GitIgnoreCheck();
    ~GitIgnoreCheck();
    GitIgnoreCheck(const GitIgnoreCheck &) = delete;
    GitIgnoreCheck &operator=(const GitIgnoreCheck &) = delete;

    // Empty when git allows it; otherwise "Kept: not ignored by git", "Kept: tracked by git"
    // or, for a repository libgit2 cannot open or read (ownership checks, unknown extensions,
    // damage), "Kept: git repository could not be read".
    QString keptReason(const QString &folder);

    static const QString notIgnored;
    static const QString tracked;
    static const QString unreadable;

private:
    struct Repository;
    // The work tree holding a folder: none (outside every work tree), one libgit2 could not
    // open or read, or an open one.
    struct Lookup {
        std::shared_ptr<Repository> repository;
        bool unreadable = false;
    };
    Lookup repositoryFor(const QString &parent);
    Lookup open(const QString &parent);

    QHash<QString, Lookup> byFolder_;
    QHash<QString, std::shared_ptr<Repository>> byWorkdir_;
};

} // namespace zazo
