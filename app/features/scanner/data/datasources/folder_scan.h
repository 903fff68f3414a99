#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QString>

namespace zazo {

// Blocking file-system work behind ScannerDatasourceImpl; call it on a worker thread.

// The entries directly inside `folder` (hidden ones too, links listed as links), each
// measured one after the other, largest first. A missing folder or a file gives an empty
// list; a listing error keeps what was listed before it.
ScannerItemList scanFolder(const QString &folder);

// The summed apparent length of every regular file below `folder`, never entering links.
// The first folder that cannot be opened or read ends the walk with the total so far;
// a file whose status cannot be read adds nothing. A missing folder gives 0.
qint64 folderApparentSize(const QString &folder);

} // namespace zazo
