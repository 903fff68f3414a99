#include "features/docker/data/models/docker_category_usage_model.h"

#include "features/docker/data/models/docker_json.h"

#include <cmath>

namespace zazo {
namespace {

double unitFactor(const QString &upperUnit) {
    // Docker writes decimal units (kB, MB, GB). The IEC units it never writes are still read
    // by their own meaning, powers of 1024, rather than as decimal look-alikes.
    if (upperUnit == QLatin1String("B") || upperUnit == QLatin1String("IB")) return 1.0;
    if (upperUnit == QLatin1String("KB")) return 1e3;
    if (upperUnit == QLatin1String("MB")) return 1e6;
    if (upperUnit == QLatin1String("GB")) return 1e9;
    if (upperUnit == QLatin1String("TB")) return 1e12;
    if (upperUnit == QLatin1String("KIB")) return 1024.0;
    if (upperUnit == QLatin1String("MIB")) return 1024.0 * 1024.0;
    if (upperUnit == QLatin1String("GIB")) return 1024.0 * 1024.0 * 1024.0;
    if (upperUnit == QLatin1String("TIB")) return 1024.0 * 1024.0 * 1024.0 * 1024.0;
    return 0.0;
}

qint64 sizeOrZero(const std::optional<QString> &text) {
    return text ? DockerCategoryUsageModel::parseHumanSize(*text) : 0;
}

} // namespace

// The first match of "([0-9.]+)\s*([KMGT]?i?B)", letter case ignored, found by hand: the
// inventory is read on a worker thread, and this runs once per item.
qint64 DockerCategoryUsageModel::parseHumanSize(const QString &text) {
    const qsizetype end = text.size();
    const auto isNumberChar = [&](qsizetype i) {
        const QChar c = text.at(i);
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    };
    // ASCII letters only, in either case.
    const auto isLetter = [&](qsizetype i, char upper) {
        return i < end && (text.at(i) == QLatin1Char(upper) || text.at(i) == QLatin1Char(char(upper + ('a' - 'A'))));
    };
    for (qsizetype start = 0; start < end;) {
        if (!isNumberChar(start)) {
            ++start;
            continue;
        }
        qsizetype runEnd = start;
        while (runEnd < end && isNumberChar(runEnd)) ++runEnd;
        qsizetype unit = runEnd;
        while (unit < end && text.at(unit).isSpace()) ++unit;
        // [KMGT]?i?B: with the prefix letter if one follows, else without it.
        QString unitText;
        for (const bool withPrefix : {true, false}) {
            qsizetype i = unit;
            QString letters;
            if (withPrefix) {
                if (!(isLetter(i, 'K') || isLetter(i, 'M') || isLetter(i, 'G') || isLetter(i, 'T'))) continue;
                letters += text.at(i++).toUpper(); // one of KMGT in either case
            }
            if (isLetter(i, 'I')) {
                letters += QLatin1Char('I');
                ++i;
            }
            if (!isLetter(i, 'B')) continue;
            unitText = letters + QLatin1Char('B');
            break;
        }
        if (unitText.isEmpty()) {
            start = runEnd;
            continue;
        }
        // QString::toDouble reads a full stop whatever the C locale is; "1.2.3" and "." fail.
        bool ok = false;
        const double number = text.mid(start, runEnd - start).toDouble(&ok);
        if (!ok || !std::isfinite(number)) return 0;
        const double bytes = std::round(number * unitFactor(unitText));
        // 2^63 itself does not fit: anything from there on is no real size.
        if (!(bytes < 9223372036854775808.0)) return 0;
        return static_cast<qint64>(bytes);
    }
    return 0;
}

QList<DockerCategoryUsageModel> DockerCategoryUsageModel::fromNdjson(const QString &text) {
    QList<DockerCategoryUsageModel> rows;
    const QStringList lines = DockerJson::lines(text);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1Char('{'))) continue;
        const auto object = DockerJson::object(line);
        if (!object) continue;
        DockerCategoryUsageModel row;
        row.type = DockerJson::text(*object, "Type").value_or(QString());
        row.totalCount = DockerJson::integer(*object, "TotalCount");
        row.active = DockerJson::integer(*object, "Active");
        row.size = sizeOrZero(DockerJson::text(*object, "Size"));
        row.reclaimable = sizeOrZero(DockerJson::text(*object, "Reclaimable"));
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace zazo
