#include "features/disk/data/models/disk_space_model.h"

#include "core/failure.h"
#include "features/disk/data/models/df_columns.h"

#include <QStringList>

namespace zazo {

DiskSpaceModel DiskSpaceModel::fromDfOutput(const QString &output) {
    QStringList lines;
    const QStringList rawLines = output.trimmed().split(QLatin1Char('\n'));
    for (const QString &raw : rawLines) {
        const QString line = raw.trimmed();
        if (!line.isEmpty()) lines.append(line);
    }
    // Empty output ends here too: split returns one empty piece, which the loop drops.
    if (lines.size() < 2) throw FormatFailure(QStringLiteral("Output inesperado do comando df: ") + output);

    const QString &line = lines.at(1);
    const QStringList tokens = DfColumns::split(line);
    if (tokens.size() < 6) throw FormatFailure(QStringLiteral("Formato de linha inválido no df: ") + line);

    DiskSpaceModel space;
    space.filesystem = tokens.at(0);
    space.size = tokens.at(1);
    space.used = tokens.at(2);
    space.available = tokens.at(3);
    space.capacity = tokens.at(4);
    space.mountPoint = DfColumns::mountPoint(tokens);
    space.usedFraction = DfColumns::capacityFraction(space.capacity);
    return space;
}

} // namespace zazo
