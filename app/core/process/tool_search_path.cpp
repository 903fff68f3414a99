#include "core/process/tool_search_path.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace zazo {
namespace {

struct FolderRoot {
    QString path;
    bool set = false;
};

FolderRoot &folderRoot() {
    static FolderRoot root;
    return root;
}

QStringList inheritedPath() {
    return qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

QStringList standardToolFolders() {
    const FolderRoot &root = folderRoot();
#if !defined(Q_OS_MACOS)
    if (!root.set) return {};
#endif
    QStringList folders{root.path + QStringLiteral("/usr/local/bin"), root.path + QStringLiteral("/opt/homebrew/bin")};
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) folders << root.path + home + QStringLiteral("/.docker/bin");
    folders << root.path + QStringLiteral("/Applications/Docker.app/Contents/Resources/bin");
    return folders;
}

QString applicationsFolder() {
    const FolderRoot &root = folderRoot();
#if !defined(Q_OS_MACOS)
    if (!root.set) return {};
#endif
    return root.path + QStringLiteral("/Applications");
}

void setStandardToolFolderRoot(const QString &root) {
    FolderRoot &current = folderRoot();
    current.set = !root.isEmpty();
    current.path = root;
    while (current.path.endsWith(QLatin1Char('/'))) current.path.chop(1);
}

QString findProgram(const QString &name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    // An empty list would make findExecutable search the inherited PATH again.
    for (const QStringList &folders : {inheritedPath(), standardToolFolders()}) {
        if (folders.isEmpty()) continue;
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QString toolSearchPath() {
    QStringList folders = inheritedPath();
    for (const QString &folder : standardToolFolders())
        if (!folders.contains(folder)) folders << folder;
    return folders.join(QLatin1Char(':'));
}

} // namespace zazo
