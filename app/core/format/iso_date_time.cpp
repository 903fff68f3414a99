/*
 * Turns ISO date-time text into a QDateTime: one pattern splits it into numbered groups, then Qt's
 * validity checks refuse what the pattern lets through, such as month 13. Zoned input comes out in
 * UTC, unzoned input in local time.
 */
#include "core/format/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace zazo {

std::optional<QDateTime> parseIsoDateTime(const QString &text) {
    // \d is ASCII-only here (no Unicode properties), so toInt() below always succeeds.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2}))"
        R"((?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
        R"(([Zz]|([+-])(\d{2})(?::?(\d{2}))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;

    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        int milliseconds = 0;
        // Padding and cutting to three digits makes ".5" 500 ms and ".123987" 123 ms; cutting
        // instead of rounding means a fraction never carries into the seconds.
        if (match.hasCaptured(7)) milliseconds = match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0, milliseconds);
        if (!time.isValid()) return std::nullopt;
    }

    if (!match.hasCaptured(8)) {
        const QDateTime local(date, time);
        if (!local.isValid()) return std::nullopt;
        return local;
    }

    int offsetSeconds = 0;
    // Group 9 is the sign, so "Z" skips this block and keeps offset 0.
    if (match.hasCaptured(9)) {
        const int hours = match.captured(10).toInt();
        const int minutes = match.hasCaptured(11) ? match.captured(11).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (match.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    // The wall-clock time at that offset is the UTC instant plus the offset.
    QDateTime instant(date, time, QTimeZone::utc());
    if (!instant.isValid()) return std::nullopt;
    // Hence the minus: 12:00+02:00 has an offset of 7200 seconds and becomes 10:00 UTC.
    return instant.addSecs(-offsetSeconds);
}

} // namespace zazo
