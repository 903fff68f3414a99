#include "services/download_quarantine.h"

namespace zazo {

// Linux and the other systems the program builds on keep no download quarantine.
bool markAsDownloaded(const QString &, const QUrl &, const QDateTime &) { return true; }

} // namespace zazo
