#pragma once

#include <QString>
#include <QStringList>

namespace zazo {

// The column rules that both df parsers share. Pure text functions.
namespace DfColumns {
// The line trimmed and split on runs of white space; an empty line gives no tokens.
QStringList split(const QString &line);
// The mount point: the last token below nine tokens; from the ninth token onward, joined
// with one blank each, so a mount point with blanks survives (runs of blanks become one).
QString mountPoint(const QStringList &tokens);
// A Capacity column ("5%") as a fraction (0.05). Anything that does not read as a finite
// decimal number counts as 0. Not clamped.
double capacityFraction(const QString &capacity);
} // namespace DfColumns

} // namespace zazo
