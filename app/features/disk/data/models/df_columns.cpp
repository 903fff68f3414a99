#include "features/disk/data/models/df_columns.h"

#include <cmath>

namespace zazo::DfColumns {
namespace {
// df -h prints Filesystem … %iused before "Mounted on": the mount point starts at column 9.
constexpr qsizetype kMacColumnsBeforeMount = 8;
} // namespace

QStringList split(const QString &line) {
    QStringList tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line.at(i).isSpace();
        if (blank && start >= 0) {
            tokens.append(line.mid(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return tokens;
}

QString mountPoint(const QStringList &tokens) {
    if (tokens.isEmpty()) return {};
    if (tokens.size() <= kMacColumnsBeforeMount) return tokens.last();
    return tokens.mid(kMacColumnsBeforeMount).join(QLatin1Char(' '));
}

double capacityFraction(const QString &capacity) {
    QString digits = capacity;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const double percent = digits.trimmed().toDouble(&ok);
    // "nan%" or "inf%" is no share of a disk.
    if (!ok || !std::isfinite(percent)) return 0.0;
    return percent / 100.0;
}

} // namespace zazo::DfColumns
