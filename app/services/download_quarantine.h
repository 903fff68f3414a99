#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace zazo {

// Marks the file at `path` as downloaded from `origin` by this program at `downloaded`, with
// the system's download quarantine (on macOS the quarantine properties of its URL), so that
// Gatekeeper checks the installer before anything in it runs. Nothing else the program
// writes is marked. False when the mark could not be set. Off macOS there is no such mark, and
// nothing is done.
bool markAsDownloaded(const QString &path, const QUrl &origin, const QDateTime &downloaded);

} // namespace zazo
