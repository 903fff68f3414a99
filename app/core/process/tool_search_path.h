#pragma once

#include <QString>
#include <QStringList>

namespace zazo {

// An app started from Finder or the Dock inherits launchd's PATH (/usr/bin:/bin:/usr/sbin:/sbin),
// where developer tools never are. These are the folders their installers use, searched after
// the inherited PATH, in this order: /usr/local/bin (Docker Desktop's system install, Intel
// Homebrew), /opt/homebrew/bin (Apple-silicon Homebrew, Colima), HOME/.docker/bin (Docker
// Desktop's per-user install), the client inside Docker.app, then /opt/local/bin (MacPorts),
// /usr/local/go/bin (Go's installer), HOME/.cargo/bin (rustup), HOME/.volta/bin,
// HOME/Library/pnpm and HOME/.orbstack/bin. Each sits under the root (the file-system root on
// macOS); elsewhere the list is empty unless a root was set.
QStringList standardToolFolders();

// Where apps are installed: /Applications under the same root as the standard folders; empty
// elsewhere than on macOS unless a root was set.
QString applicationsFolder();

// Puts the standard folders (and the applications folder) under `root`, so tests can place tools there and keep the
// machine's own out of reach. An empty root restores the default.
void setStandardToolFolderRoot(const QString &root);

// The folders of the system's own tools: /usr/bin, /bin, /usr/sbin and /sbin under the system
// root (the file-system root on macOS; elsewhere the list is empty unless a root was set).
QStringList systemToolFolders();

// Puts the system folders under `root` (tests); an empty root restores the default.
void setSystemToolRoot(const QString &root);

// True for the tools the program reads as the system ships them (df, du, mount, lsof, pgrep,
// osascript, which, xcrun, open): their columns and units are parsed, and a terminal whose
// PATH puts GNU coreutils first would otherwise hand over other programs of the same name.
bool isSystemTool(const QString &name);

// The absolute path of the program `name`: for a system tool the system folders first; then
// the inherited PATH, then the standard folders. Empty when it is in none of them.
QString findProgram(const QString &name);

// The inherited PATH followed by the standard folders it lacks: the child's PATH, so that a
// tool finds its own helpers (the Docker client's credential helpers and plug-ins) where it
// was found itself.
QString toolSearchPath();

} // namespace zazo
