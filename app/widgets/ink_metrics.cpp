#include "widgets/ink_metrics.h"

#include <QString>

#include <algorithm>

namespace zazo {

int inkDescent(const QFontMetrics &metrics) {
    // The characters that hang lowest in the fonts we draw with; paths are full of underscores.
    static const QString hanging = QStringLiteral("_gjpqy|()[]{},;Qç");
    int lowest = metrics.descent();
    for (const QChar character : hanging) {
        const QRect ink = metrics.boundingRect(character);
        if (!ink.isEmpty()) lowest = std::max(lowest, ink.y() + ink.height());
    }
    return lowest;
}

} // namespace zazo
