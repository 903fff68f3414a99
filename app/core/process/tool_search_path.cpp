/*
 * Builds the folder lists used to find external tools and the PATH handed to them. Two
 * process-wide roots, one for the system folders and one for the standard ones, are put before the
 * built-in folders but not before those of the inherited PATH. The lists are rebuilt on each call,
 * so a changed root takes effect at the next lookup. findProgram() searches them one after
 * another; toolSearchPath() joins the inherited and standard ones.
 */
#include "core/process/tool_search_path.h"

#include "core/fs/home_folder.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace zazo {
namespace {

struct FolderRoot {
    QString path;
    bool set = false;

    void assign(const QString &root) {
        // Decided before the slashes are trimmed: "/" leaves an empty path but still counts as
        // set, while "" does not. "/tmp/t/" becomes "/tmp/t", so an appended "/usr/bin" gets no
        // double slash.
        set = !root.isEmpty();
        path = root;
        while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    }

    // Off macOS nothing is searched by default: this machine's own tools must never answer
    // for the Mac's.
    bool searched() const {
#if defined(Q_OS_MACOS)
        return true;
#else
        return set;
#endif
    }
};

FolderRoot &standardRoot() {
    static FolderRoot root;
    return root;
}

FolderRoot &systemRoot() {
    static FolderRoot root;
    return root;
}

QStringList inheritedPath() {
    // Empty entries are dropped: "/usr/bin::/bin" gives two folders, an unset PATH none.
    return qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

QStringList standardToolFolders() {
    const FolderRoot &root = standardRoot();
    if (!root.searched()) return {};
    const QString home = homeFolder().value_or(QString());
    QStringList folders{root.path + QStringLiteral("/usr/local/bin"), root.path + QStringLiteral("/opt/homebrew/bin")};
    // The home folder is nested whole under the root: /tmp/t and /Users/a give
    // /tmp/t/Users/a/.docker/bin. Without a home the per-user folders are left out.
    if (!home.isEmpty()) folders << root.path + home + QStringLiteral("/.docker/bin");
    folders << root.path + QStringLiteral("/Applications/Docker.app/Contents/Resources/bin")
            << root.path + QStringLiteral("/opt/local/bin") << root.path + QStringLiteral("/usr/local/go/bin");
    if (!home.isEmpty())
        for (const char *perUser : {"/.cargo/bin", "/.volta/bin", "/Library/pnpm", "/.orbstack/bin"})
            folders << root.path + home + QLatin1String(perUser);
    return folders;
}

QString applicationsFolder() {
    const FolderRoot &root = standardRoot();
    if (!root.searched()) return {};
    return root.path + QStringLiteral("/Applications");
}

void setStandardToolFolderRoot(const QString &root) { standardRoot().assign(root); }

QStringList systemToolFolders() {
    const FolderRoot &root = systemRoot();
    if (!root.searched()) return {};
    return {root.path + QStringLiteral("/usr/bin"), root.path + QStringLiteral("/bin"),
            root.path + QStringLiteral("/usr/sbin"), root.path + QStringLiteral("/sbin")};
}

void setSystemToolRoot(const QString &root) { systemRoot().assign(root); }

bool isSystemTool(const QString &name) {
    static const QStringList tools{QStringLiteral("df"),    QStringLiteral("du"),        QStringLiteral("mount"),
                                   QStringLiteral("lsof"),  QStringLiteral("pgrep"),     QStringLiteral("osascript"),
                                   QStringLiteral("which"), QStringLiteral("xcrun"),     QStringLiteral("open")};
    return tools.contains(name);
}

QString findProgram(const QString &name) {
    // Only bare names are looked up: findExecutable takes an absolute path as it is and ignores
    // the folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    QList<QStringList> searches;
    if (isSystemTool(name)) searches << systemToolFolders();
    searches << inheritedPath() << standardToolFolders();
    for (const QStringList &folders : std::as_const(searches)) {
        // An empty list would make findExecutable search the inherited PATH again.
        if (folders.isEmpty()) continue;
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QString toolSearchPath() {
    // Inherited folders keep their order and come first. The check below compares exact text, so
    // /usr/local/bin/ does not count as /usr/local/bin.
    QStringList folders = inheritedPath();
    for (const QString &folder : standardToolFolders())
        if (!folders.contains(folder)) folders << folder;
    return folders.join(QLatin1Char(':'));
}

} // namespace zazo
