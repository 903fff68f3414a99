#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zazo {

// The installer named by the manifest, fetched into a folder of the user's.
namespace InstallerDownload {

// Measured against this when the server does not say how long the body is (53 MiB).
inline constexpr qint64 kAssumedSize = 55574528;
inline constexpr int kMaxRedirects = 5;
inline const QString kFallbackName = QStringLiteral("CorvaneDisc-update.dmg");

// The installer address the program will fetch: http or https, and https only when the
// manifest itself came over https. Anything else is no installer at all.
std::optional<QUrl> acceptedInstallerUrl(const QString &address, const QUrl &manifestUrl);

// The file name for `url`: its last path segment, percent-decoded. A segment that is empty,
// "." or "..", or holds "/", "\\" or NUL gives kFallbackName; a name that does not end in
// .dmg, .pkg or .zip (any case) gets ".dmg" added, so opening it never runs a script.
QString fileNameFor(const QUrl &url);

// Called for each chunk written, with the bytes received so far and the size measured against.
using ChunkReceived = std::function<void(qint64 received, qint64 expected)>;

// The failure's message when the server sent nothing for `silenceLimit`.
QString silenceText(std::chrono::milliseconds silenceLimit);

// Streams `url` into `folder`/fileNameFor(url), each chunk written as it arrives. The file
// replaces an older one of that name only once the whole body is in; on any failure (a
// status other than 2xx, a broken or short body, a write error, a server silent for
// `silenceLimit`, so that a stalled server cannot keep the download running for the rest of
// the run) nothing is left behind and a Failure naming the cause is thrown. Returns the
// file's full path.
QCoro::Task<QString> fetch(QUrl url, QString folder, std::chrono::milliseconds silenceLimit, ChunkReceived onChunk);

} // namespace InstallerDownload

} // namespace zazo
