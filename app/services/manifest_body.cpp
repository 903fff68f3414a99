/*
 * Turns the manifest's raw bytes into text, the text into JSON, and compares dotted version texts.
 * The steps are separate functions without shared state: the caller decodes first, parses the
 * result, and compares versions once one has been read from the JSON.
 */
#include "services/manifest_body.h"

#include "core/failure.h"

#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <optional>

namespace zazo {

namespace {

// An unset charset means the header names none, which decodeManifestBody treats differently from a
// name it does not know.
struct ContentType {
    QString mediaType;          // lower case, without parameters
    std::optional<QString> charset;
};

// `Application/JSON; Charset="utf-8"` gives "application/json" and utf-8. If charset appears
// twice, the last one wins.
ContentType parseContentType(const QString &header) {
    const QStringList parts = header.split(QLatin1Char(';'));
    ContentType type;
    type.mediaType = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        if (equals < 0 || parameter.left(equals).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = parameter.mid(equals + 1).trimmed();
        // The length test keeps a lone quote mark, which both starts and ends the value, from
        // being taken for a pair.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        type.charset = value;
    }
    return type;
}

// The first three dot-separated pieces as numbers; anything that is not a decimal integer is 0.
std::array<qlonglong, 3> versionPieces(QString text) {
    text.remove(QLatin1Char('v'));
    const QStringList pieces = text.split(QLatin1Char('.'));
    std::array<qlonglong, 3> numbers{0, 0, 0};
    for (qsizetype i = 0; i < 3 && i < pieces.size(); ++i) {
        bool ok = false;
        // A number too large for qlonglong also fails here and counts as 0.
        const qlonglong number = pieces[i].toLongLong(&ok, 10);
        numbers[static_cast<size_t>(i)] = ok ? number : 0;
    }
    return numbers;
}

} // namespace

QString decodeManifestBody(const QByteArray &body, const QString &contentType) {
    const ContentType type = parseContentType(contentType);
    // A charset parameter decides alone, even for application/json: an unknown name falls back to
    // Latin-1, not UTF-8. Latin-1 maps every byte to a character, so that fallback cannot fail.
    if (type.charset) {
        QStringDecoder decoder(type.charset->toLatin1().constData());
        if (decoder.isValid()) return decoder.decode(body);
        return QString::fromLatin1(body);
    }
    if (type.mediaType == QLatin1String("application/json")) return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

nlohmann::ordered_json parseManifestJson(const QString &text) {
    try {
        // toStdString gives UTF-8, which the parser expects. A bare array or number also passes
        // here; UpdateInfo::fromJson rejects it.
        return nlohmann::ordered_json::parse(text.toStdString());
    } catch (const nlohmann::json::exception &error) {
        throw FormatFailure(QStringLiteral("o manifesto não é JSON: ") + QString::fromUtf8(error.what()));
    }
}

bool isNewerVersion(const QString &latest, const QString &current) {
    if (latest.isEmpty()) return false;
    const auto newer = versionPieces(latest);
    const auto running = versionPieces(current);
    // The first differing piece decides: "1.10" against "1.9.5" compares 1 with 1, then 10 with 9,
    // and is newer. Equal versions fall through to false.
    for (size_t i = 0; i < newer.size(); ++i) {
        if (newer[i] > running[i]) return true;
        if (newer[i] < running[i]) return false;
    }
    return false;
}

} // namespace zazo
