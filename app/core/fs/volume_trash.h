#pragma once

#include "core/file_outcome.h"

#include <QByteArray>
#include <QString>

namespace zazo {

// The mount point of the file system that holds `folder` (a folder path, links in it
// resolved), found from the folder's device and never from its name. Empty when the folder
// cannot be examined. Blocking.
QString mountPointOf(const QString &folder);

// Whether the file system mounted at `mountPoint` lives on this machine; a network share has
// no Trash of its own and is never written to. Blocking.
bool isLocalVolume(const QString &mountPoint);

// The user's Trash on the volume mounted at `mountPoint`: `<mountPoint>/.Trashes/<uid>`,
// made as Finder makes it when missing (`.Trashes` with mode 01333, the user's folder with
// 0700). A `.Trashes` or user folder that is a link or not a folder, or a user folder owned
// by someone else, is refused, never followed. Answers the folder, or why there is none.
struct VolumeTrash {
    QString folder;
    FileOutcome outcome;
};
VolumeTrash volumeTrashAt(const QString &mountPoint);

} // namespace zazo
