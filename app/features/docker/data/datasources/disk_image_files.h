#pragma once

#include <QString>
#include <QStringList>

namespace zazo {

// The names a Docker disk image goes by, in the order they are looked for: Docker Desktop's
// raw and qcow2 images, Colima's diffdisk.
QStringList dockerDiskImageNames();

// Deletes every disk image in `folder` that exists as a file (links followed to tell). Each
// is a plain unlink: a link is removed as a link, its target kept. Stops at the first test
// or deletion that fails and answers false; what was deleted before stays deleted. Blocking.
bool removeDockerDiskImages(const QString &folder);

} // namespace zazo
