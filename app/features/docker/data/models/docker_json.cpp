/*
 * Splits text into lines, decodes a line as an object and reads its members, answering unreadable
 * input with nothing or 0.
 */
#include "features/docker/data/models/docker_json.h"

#include "core/format/json_text.h"

namespace zazo::DockerJson {

QStringList lines(const QString &text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r')) continue;
        lines.append(text.mid(start, i - start));
        // Steps over the second half of "\r\n", so "a\r\nb" gives two lines without an empty one
        // between.
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // The rest is appended even when empty: "a\n" gives "a" and "".
    lines.append(text.mid(start));
    return lines;
}

std::optional<Json> object(const QString &line) {
    const QByteArray utf8 = line.toUtf8();
    Json value = Json::parse(utf8.cbegin(), utf8.cend(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) return std::nullopt; // a parse failure is "discarded", not an object
    return value;
}

std::optional<QString> text(const Json &object, const char *key) { return jsonMemberText(object, key); }

qint64 integer(const Json &object, const char *key) {
    bool ok = false;
    // Both 10 and "10" give 10, but 10.0 becomes "10.0", which fails to convert and gives 0.
    const qint64 value = text(object, key).value_or(QString()).toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace zazo::DockerJson
