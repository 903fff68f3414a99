#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// Every byte count the program shows goes through here. Units are powers of 1024, the
// decimal mark is always a full stop, an exact half rounds up, and nothing is larger than GB.
struct SizeText {
    // B, KB, MB with one decimal; GB with one decimal. Scanner lists, Downloads, overview.
    static QString oneDecimal(qint64 bytes);
    // Same, but GB with two decimals. Docker and simulator runtimes.
    static QString twoDecimal(qint64 bytes);
    // Whole MB below a gigabyte, GB with one decimal from there on. External volumes.
    static QString volume(qint64 bytes);
    // Always MB with one decimal. The update download's progress line.
    static QString megabyteProgress(qint64 bytes);
};

} // namespace zazo
