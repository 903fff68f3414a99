/*
 * Works out which folders to search from the fixed defaults and the user's two lists of changes. A
 * default is never stored as added: removing it records an exclusion and adding it again erases
 * that, while other folders simply enter and leave `added`. The changing methods return a new list
 * and leave the original alone, so the caller has to save the result.
 */
#include "features/projects/domain/entities/searched_folder_list.h"

#include <QDir>

namespace zazo {
namespace {

// Works on the text alone, without the disk: "/Users/me/dev/" and "/Users/me/./dev" both become
// "/Users/me/dev", but links are not followed and case is kept.
QString clean(const QString &path) { return QDir::cleanPath(path); }

} // namespace

const QStringList &defaultProjectFolders() {
    static const QStringList folders{
        QStringLiteral("Developer"), QStringLiteral("Projects"),  QStringLiteral("projects"),
        QStringLiteral("Code"),      QStringLiteral("code"),      QStringLiteral("src"),
        QStringLiteral("dev"),       QStringLiteral("repos"),     QStringLiteral("Repos"),
        QStringLiteral("GitHub"),    QStringLiteral("git"),       QStringLiteral("workspace"),
        QStringLiteral("Workspace"), QStringLiteral("work"),      QStringLiteral("Sites"),
        QStringLiteral("AndroidStudioProjects"), QStringLiteral("StudioProjects"), QStringLiteral("IdeaProjects"),
    };
    return folders;
}

bool SearchedFolderList::isDefault(const QString &path, const QString &home) const {
    const QString wanted = clean(path);
    for (const QString &name : defaultProjectFolders())
        if (clean(home + QLatin1Char('/') + name) == wanted) return true;
    return false;
}

QStringList SearchedFolderList::paths(const QString &home) const {
    QStringList out;
    for (const QString &name : defaultProjectFolders()) {
        const QString path = clean(home + QLatin1Char('/') + name);
        // Exclusions are compared as whole absolute paths, which works because withRemoved()
        // stores them cleaned.
        if (!removed.contains(path)) out.append(path);
    }
    for (const QString &path : added)
        if (!out.contains(clean(path))) out.append(clean(path));
    return out;
}

SearchedFolderList SearchedFolderList::withAdded(const QString &path, const QString &home) const {
    SearchedFolderList next = *this;
    const QString folder = clean(path);
    // Taking back the exclusion is enough, since paths() lists the default again by itself.
    if (isDefault(folder, home)) next.removed.removeAll(folder);
    else if (!next.added.contains(folder)) next.added.append(folder);
    return next;
}

SearchedFolderList SearchedFolderList::withRemoved(const QString &path, const QString &home) const {
    SearchedFolderList next = *this;
    const QString folder = clean(path);
    // Dropping a default from `added` would do nothing, as it comes from the fixed table.
    if (isDefault(folder, home)) {
        if (!next.removed.contains(folder)) next.removed.append(folder);
    } else {
        next.added.removeAll(folder);
    }
    return next;
}

} // namespace zazo
