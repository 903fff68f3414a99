#pragma once

#include <QString>
#include <QStringList>

namespace zazo {

// An app started from Finder or the Dock inherits launchd's PATH (/usr/bin:/bin:/usr/sbin:/sbin),
// where the Docker client never is. These are the folders its installers use, searched after
// the inherited PATH, in this order: /usr/local/bin (Docker Desktop's system install, Intel
// Homebrew), /opt/homebrew/bin (Apple-silicon Homebrew, Colima), HOME/.docker/bin (Docker
// Desktop's per-user install) and the client inside Docker.app. Each sits under the root
// (the file-system root on macOS); elsewhere the list is empty unless a root was set.
QStringList standardToolFolders();

// Where apps are installed: /Applications under the same root as the standard folders; empty
// elsewhere than on macOS unless a root was set.
QString applicationsFolder();

// Puts the standard folders (and the applications folder) under `root`, so tests can place tools there and keep the
// machine's own out of reach. An empty root restores the default.
void setStandardToolFolderRoot(const QString &root);

// The absolute path of the program `name`: the inherited PATH first, then the standard
// folders. Empty when it is in neither.
QString findProgram(const QString &name);

// The inherited PATH followed by the standard folders it lacks: the child's PATH, so that a
// tool finds its own helpers (the Docker client's credential helpers and plug-ins) where it
// was found itself.
QString toolSearchPath();

} // namespace zazo
