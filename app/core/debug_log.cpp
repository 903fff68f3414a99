/*
 * Builds the whole line first and writes it as UTF-8 in one call.
 */
#include "core/debug_log.h"

#include "core/failure.h"

#include <cstdio>

namespace zazo {

void debugLog(const QString &component, const QString &message, const std::exception_ptr &error) {
    const QString line = QStringLiteral(">>> [") + component + QStringLiteral("] ") + message
                         + failureText(error) + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Standard output may be buffered; flushing gets the line out even if the program dies soon
    // after.
    std::fflush(stdout);
}

} // namespace zazo
