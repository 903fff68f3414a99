#include "core/format/size_text.h"

namespace zazo {
namespace {

constexpr qint64 kKB = 1024;
constexpr qint64 kMB = kKB * 1024;
constexpr qint64 kGB = kMB * 1024;

// QString::number formats in the C locale whatever the user's locale is, and rounds an
// exact half away from zero; with power-of-two divisors the quotients are exact.
QString fixed(qint64 bytes, qint64 divisor, int decimals, const char *unit) {
    return QString::number(static_cast<double>(bytes) / static_cast<double>(divisor), 'f', decimals)
           + QLatin1String(unit);
}

QString scaled(qint64 bytes, int gigabyteDecimals) {
    if (bytes < kKB) return QString::number(bytes) + QLatin1String(" B");
    if (bytes < kMB) return fixed(bytes, kKB, 1, " KB");
    if (bytes < kGB) return fixed(bytes, kMB, 1, " MB");
    return fixed(bytes, kGB, gigabyteDecimals, " GB");
}

} // namespace

QString SizeText::oneDecimal(qint64 bytes) { return scaled(bytes, 1); }

QString SizeText::twoDecimal(qint64 bytes) { return scaled(bytes, 2); }

QString SizeText::volume(qint64 bytes) {
    if (bytes < kGB) return fixed(bytes, kMB, 0, " MB");
    return fixed(bytes, kGB, 1, " GB");
}

QString SizeText::megabyteProgress(qint64 bytes) { return fixed(bytes, kMB, 1, " MB"); }

} // namespace zazo
