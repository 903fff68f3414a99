// The manifest path of the update check on arbitrary bytes: body decoding under several
// content types, JSON parsing, the record, and the version comparison. Nothing may crash,
// and only FormatFailure may come out of a bad manifest.
#include "core/failure.h"
#include "services/manifest_body.h"
#include "services/update_info.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const char *const kContentTypes[] = {"application/json", "application/json; charset=iso-8859-1", "text/plain",
                                     "application/json; charset=\"utf-16\"", "application/json; charset=bogus", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // A leading control byte picks another content type; anything else is a JSON body.
    const char *contentType = kContentTypes[0];
    if (size > 0 && data[0] < 0x20) {
        contentType = kContentTypes[data[0] % std::size(kContentTypes)];
        ++data;
        --size;
    }
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QString text = zazo::decodeManifestBody(body, QString::fromLatin1(contentType));
    // Any two version texts compare without crashing, and never both ways.
    const qsizetype half = text.size() / 2;
    const QString a = text.left(half), b = text.mid(half);
    if (zazo::isNewerVersion(a, b) && zazo::isNewerVersion(b, a)) std::abort();
    if (zazo::isNewerVersion(a, a)) std::abort();

    try {
        const zazo::UpdateInfo info = zazo::UpdateInfo::fromJson(zazo::parseManifestJson(text));
        if (!info.title.startsWith(QStringLiteral("Corvane Zazo "))) std::abort();
        if (info.targetDownloadUrl() && !info.downloads.contains(QStringLiteral("macos"))) std::abort();
        zazo::isNewerVersion(info.version, QStringLiteral("1.4.2"));
    } catch (const zazo::FormatFailure &) {
        // The expected answer to most inputs.
    }
    return 0;
}
