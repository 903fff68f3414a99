#include "features/projects/data/datasources/project_discovery.h"

#include "core/fs/dir_stream.h"
#include "features/projects/data/datasources/artifact_proof_check.h"
#include "features/projects/data/datasources/git_ignore_check.h"
#include "features/projects/domain/entities/project_ecosystems.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zazo {
namespace {

FolderIdentity identityOf(const struct stat &status) { return {quint64(status.st_dev), quint64(status.st_ino)}; }

QString joined(const QString &folder, const QString &name) {
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

struct Entry {
    std::string name;
    unsigned char type = DT_UNKNOWN;

    QString text() const { return QFile::decodeName(name.c_str()); }
};

// Never through a link: a link is not what the listing names.
bool entryIs(int folder, const Entry &entry, unsigned char wanted, mode_t mode) {
    if (entry.type == wanted) return true;
    if (entry.type != DT_UNKNOWN) return false;
    struct stat status;
    return ::fstatat(folder, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && (status.st_mode & S_IFMT) == mode;
}
bool isFolder(int folder, const Entry &entry) { return entryIs(folder, entry, DT_DIR, S_IFDIR); }
bool isFile(int folder, const Entry &entry) { return entryIs(folder, entry, DT_REG, S_IFREG); }

bool listed(const std::vector<Entry> &entries, const QString &name) {
    const QByteArray wanted = QFile::encodeName(name);
    return std::any_of(entries.cbegin(), entries.cend(), [&wanted](const Entry &entry) { return entry.name == wanted.constData(); });
}

// A path of names below `folder` (listed as `entries`), each a real folder but the last,
// which is of `mode`; never through a link.
bool pathBelowIs(int folder, const std::vector<Entry> &entries, const QString &path, mode_t mode) {
    const QStringList names = path.split(QLatin1Char('/'));
    if (!listed(entries, names.front())) return false; // most folders: no system call at all
    int current = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    for (qsizetype i = 0; i + 1 < names.size() && current >= 0; ++i) {
        const int next = DirStream::openChild(current, QFile::encodeName(names[i]).constData());
        ::close(current);
        current = next;
    }
    if (current < 0) return false;
    struct stat status;
    const bool found = ::fstatat(current, QFile::encodeName(names.back()).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                       && (status.st_mode & S_IFMT) == mode;
    ::close(current);
    return found;
}

bool isBundle(const std::string &name) {
    const auto endsWith = [&name](std::string_view suffix) {
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".app") || endsWith(".xcarchive");
}

// One rule of one ecosystem that named a folder.
struct Match {
    QString kind;
    ArtifactProof proof;
};

class Discovery {
public:
    Discovery(const SearchedFolderEntity &root, const QList<SearchedFolderEntity> &searched, CancellationToken cancel)
        : root_(root), cancel_(std::move(cancel)) {
        for (const SearchedFolderEntity &other : searched)
            if (other.exists && other.identity != root.identity) otherRoots_.append(other.identity);
    }

    QList<ProjectEntity> run() {
        const QByteArray native = QFile::encodeName(root_.path);
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); // a link to it is followed
        struct stat status;
        if (fd < 0) return {};
        if (::fstat(fd, &status) != 0) {
            ::close(fd);
            return {};
        }
        device_ = status.st_dev;
        visit(fd, root_.path, 0, nullptr);
        return found_;
    }

private:
    struct Building {
        ProjectEntity project;
        QSet<QString> kinds;
        QSet<QString> artifactPaths; // relative
    };

    void visit(int fd, const QString &path, int depth, Building *project) {
        DirStream dir(fd);
        if (!dir.isOpen()) return;
        std::vector<Entry> entries;
        while (const dirent *entry = dir.next()) entries.push_back({entry->d_name, entry->d_type});
        if (cancel_.isCancelled()) throw Cancelled();

        QList<const ProjectEcosystem *> kinds;
        for (const ProjectEcosystem &ecosystem : projectEcosystems())
            if (hasMarker(dir.fd(), entries, ecosystem)) kinds.append(&ecosystem);
        bool hasGit = false, hasGitFolder = false;
        for (const Entry &entry : entries) {
            if (entry.name != ".git") continue;
            hasGit = true;
            hasGitFolder = isFolder(dir.fd(), entry);
        }

        std::optional<Building> own;
        if (!project && (!kinds.isEmpty() || hasGit)) {
            own.emplace();
            own->project.path = path;
            own->project.name = path.section(QLatin1Char('/'), -1);
            struct stat status;
            if (::fstat(dir.fd(), &status) == 0) own->project.identity = identityOf(status);
            project = &*own;
        }
        const QString relative = project ? path.mid(project->project.path.size() + 1) : QString();
        if (project) {
            if (hasGitFolder) project->project.nonSourceFolders.append(joined(relative, QStringLiteral(".git")));
            for (const ProjectEcosystem *ecosystem : kinds) project->kinds.insert(ecosystem->kind);
            addArtifacts(dir.fd(), entries, path, relative, kinds, *project);
        }

        if (depth < kProjectSearchDepth) {
            for (const Entry &entry : entries) {
                if (entry.name == ".git" || entry.name == "node_modules" || isBundle(entry.name)) continue;
                if (entry.type != DT_DIR && entry.type != DT_UNKNOWN) continue; // links are never followed
                if (project && project->artifactPaths.contains(joined(relative, entry.text()))) continue;
                struct stat status;
                if (::fstatat(dir.fd(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
                if (!S_ISDIR(status.st_mode) || status.st_dev != device_) continue;
                if (otherRoots_.contains(identityOf(status))) continue; // searched for itself
                const int child = DirStream::openChild(dir.fd(), entry.name.c_str());
                if (child >= 0) visit(child, path + QLatin1Char('/') + entry.text(), depth + 1, project);
            }
        }
        if (own && !own->project.artifacts.isEmpty()) found_.append(finished(std::move(*own)));
    }

    static bool hasMarker(int folder, const std::vector<Entry> &entries, const ProjectEcosystem &ecosystem) {
        for (const QString &marker : ecosystem.markers) {
            if (marker.contains(QLatin1Char('/'))) {
                if (pathBelowIs(folder, entries, marker, S_IFREG)) return true;
                continue;
            }
            const bool suffix = marker.startsWith(QLatin1Char('*'));
            const std::string wanted = QFile::encodeName(suffix ? marker.mid(1) : marker).toStdString();
            for (const Entry &entry : entries) {
                const bool named = suffix ? entry.name.size() > wanted.size() && entry.name.ends_with(wanted)
                                          : entry.name == wanted;
                if (named && isFile(folder, entry)) return true;
            }
        }
        return false;
    }

    // The artifact folders the package folder `path` holds for its kinds: each named once,
    // however many rules name it, and offered when any of them is proven.
    void addArtifacts(int fd, const std::vector<Entry> &entries, const QString &path, const QString &relative,
                      const QList<const ProjectEcosystem *> &kinds, Building &project) {
        QStringList names;
        QHash<QString, QList<Match>> matches;
        const auto matched = [&](const QString &name, const QString &kind, const ArtifactProof &proof) {
            if (!matches.contains(name)) names.append(name);
            matches[name].append({kind, proof});
        };
        for (const ProjectEcosystem *ecosystem : kinds) {
            for (const ArtifactRule &rule : ecosystem->artifacts) {
                if (rule.path.endsWith(QLatin1Char('*'))) {
                    const QString prefix = rule.path.chopped(1);
                    for (const Entry &entry : entries)
                        if (entry.text().startsWith(prefix) && isFolder(fd, entry))
                            matched(entry.text(), ecosystem->kind, rule.proof);
                } else if (pathBelowIs(fd, entries, rule.path, S_IFDIR)) {
                    matched(rule.path, ecosystem->kind, rule.proof);
                }
            }
        }
        for (const QString &name : names) {
            struct stat status;
            if (::fstatat(fd, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (!S_ISDIR(status.st_mode) || status.st_dev != device_) continue;
            ProjectArtifactEntity artifact;
            artifact.relativePath = joined(relative, name);
            artifact.package = relative;
            artifact.path = path + QLatin1Char('/') + name;
            artifact.identity = identityOf(status);
            const QList<Match> &rules = matches[name];
            const Match *proven = nullptr;
            for (const Match &rule : rules) {
                if (artifactProofHolds(rule.proof, artifact.path, path, project.project.path)) {
                    proven = &rule;
                    break;
                }
            }
            const Match &chosen = proven ? *proven : rules.front();
            artifact.kind = chosen.kind;
            artifact.proof = chosen.proof;
            if (!proven) artifact.keptReason = chosen.proof.keptReason;
            project.artifactPaths.insert(artifact.relativePath);
            project.project.artifacts.append(artifact);
        }
    }

    ProjectEntity finished(Building building) {
        ProjectEntity project = std::move(building.project);
        for (const ProjectEcosystem &ecosystem : projectEcosystems())
            if (building.kinds.contains(ecosystem.kind)) project.kinds.append(ecosystem.kind);
        std::sort(project.artifacts.begin(), project.artifacts.end(),
                  [](const ProjectArtifactEntity &a, const ProjectArtifactEntity &b) { return a.relativePath < b.relativePath; });
        // Git is asked last and only about what its proof already allows.
        for (ProjectArtifactEntity &artifact : project.artifacts)
            if (artifact.isCleanable()) artifact.keptReason = git_.keptReason(artifact.path);
        return project;
    }

    const SearchedFolderEntity root_;
    const CancellationToken cancel_;
    QList<FolderIdentity> otherRoots_;
    dev_t device_ = 0;
    GitIgnoreCheck git_;
    QList<ProjectEntity> found_;
};

} // namespace

namespace {

std::optional<FolderIdentity> folderIdentity(const QString &path) {
    struct stat status;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return identityOf(status);
}

} // namespace

SearchedFoldersEntity resolveSearchedFolders(const QStringList &paths, const QStringList &defaults,
                                             const QStringList &excluded) {
    // A removed ~/Projects must not come back as ~/projects on a case-insensitive disk.
    QList<FolderIdentity> excludedFolders;
    for (const QString &path : excluded)
        if (const auto identity = folderIdentity(path)) excludedFolders.append(*identity);
    SearchedFoldersEntity resolved;
    for (const QString &path : paths) {
        SearchedFolderEntity folder;
        folder.path = path;
        folder.isDefault = defaults.contains(path);
        const auto identity = folderIdentity(path);
        folder.exists = identity.has_value();
        if (folder.exists) folder.identity = *identity;
        if (folder.exists && excludedFolders.contains(folder.identity)) continue;
        // A default that is not there is not listed; an added one is, so it can be removed.
        if (!folder.exists && folder.isDefault) continue;
        bool seen = false;
        for (const SearchedFolderEntity &earlier : resolved.folders)
            seen = seen || (folder.exists && earlier.exists && earlier.identity == folder.identity);
        if (!seen) resolved.folders.append(folder);
    }
    return resolved;
}

QList<ProjectEntity> discoverProjects(const SearchedFolderEntity &folder, const QList<SearchedFolderEntity> &searched,
                                      CancellationToken cancel) {
    return Discovery(folder, searched, std::move(cancel)).run();
}

} // namespace zazo
