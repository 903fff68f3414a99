#include "features/docker/data/models/docker_category_usage_model.h"

#include "features/docker/data/models/docker_json.h"

#include <QRegularExpression>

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

qint64 DockerCategoryUsageModel::parseHumanSize(const QString &text) {
    static const QRegularExpression size(QStringLiteral("([0-9.]+)\\s*([KMGT]?i?B)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = size.match(text.trimmed());
    if (!match.hasMatch()) return 0;
    // QString::toDouble reads a full stop whatever the C locale is; "1.2.3" and "." fail.
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(number)) return 0;
    const double bytes = std::round(number * unitFactor(match.captured(2).toUpper()));
    // 2^63 itself does not fit: anything from there on is no real size.
    if (!(bytes < 9223372036854775808.0)) return 0;
    return static_cast<qint64>(bytes);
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
