#pragma once

#include <QtGlobal>

namespace zazo {

// What the user's Trash folders hold: ~/.Trash and `.Trashes/<uid>` on the other mounted
// local volumes. Items are the entries at their top level, as Finder counts them; bytes the
// apparent size of everything in them.
struct TrashContents {
    bool readable = true; // false: the system refused to let the program look into one of them
    int items = 0;
    qint64 bytes = 0;

    bool isEmpty() const { return readable && items == 0; }

    bool operator==(const TrashContents &) const = default;
};

} // namespace zazo
