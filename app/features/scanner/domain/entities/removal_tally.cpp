/*
 * Words a removal's failure count in two languages, returning an empty string when nothing failed
 * so callers can test for that.
 */
#include "features/scanner/domain/entities/removal_tally.h"

namespace zazo {

QString RemovalTally::englishText() const {
    if (!anyFailed()) return {};
    return QStringLiteral("Could not remove %1 of %2 items.").arg(failed).arg(total);
}

QString RemovalTally::portugueseText() const {
    if (!anyFailed()) return {};
    return QStringLiteral("Não foi possível remover %1 de %2 itens.").arg(failed).arg(total);
}

} // namespace zazo
