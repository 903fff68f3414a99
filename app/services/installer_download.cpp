#include "services/installer_download.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/network/network_get.h"
#include "services/download_quarantine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace zazo::InstallerDownload {

namespace {

// Bounds what the network layer holds for us between two reads.
constexpr qint64 kReadBuffer = 2 * 1024 * 1024;

bool isInstallerExtension(const QString &name) {
    for (const char *extension : {".dmg", ".pkg", ".zip"})
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

std::optional<QUrl> acceptedInstallerUrl(const QString &address, const QUrl &manifestUrl) {
    // Tolerant, as a browser reads an address: a space becomes %20 instead of making the
    // installer unreachable; the scheme and host are judged on what was read.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return url;
    if (scheme == QLatin1String("http") && manifestUrl.scheme().toLower() != QLatin1String("https")) return url;
    return std::nullopt;
}

QString fileNameFor(const QUrl &url) {
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray segment = encodedPath.mid(encodedPath.lastIndexOf('/') + 1);
    const QString name = QUrl::fromPercentEncoding(segment);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return kFallbackName;
    return isInstallerExtension(name) ? name : name + QStringLiteral(".dmg");
}

QString silenceText(std::chrono::milliseconds silenceLimit) {
    return QStringLiteral("o servidor parou de responder por %1 s").arg(QString::number(double(silenceLimit.count()) / 1000));
}

QCoro::Task<QString> fetch(QUrl url, QString folder, std::chrono::milliseconds silenceLimit, ChunkReceived onChunk) {
    // The manager, its reply and the file belong to this coroutine alone, so they outlive
    // any window that shows the progress.
    QNetworkRequest request(url);
    // Qt's default redirect policy never goes from https to http.
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(int(silenceLimit.count()));
    NetworkGet get(request);
    QNetworkReply *reply = get.reply();
    reply->setReadBufferSize(kReadBuffer);
    // A program that quits mid-download never resumes this coroutine, so the unfinished file
    // would stay where the system keeps it by name (beside the installer on macOS). Ending the
    // reply lets the loop below fail and the file remove itself.
    // Quitting and a silent server both end the reply as cancelled: only the latter is the
    // server's silence.
    auto quitting = std::make_shared<bool>(false);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, reply, [reply, quitting] {
        *quitting = true;
        reply->abort();
    });
    const auto failureOf = [reply, quitting, silenceLimit] {
        if (reply->error() == QNetworkReply::OperationCanceledError && !*quitting) return Failure(silenceText(silenceLimit));
        return Failure(reply->errorString());
    };

    co_await get.activity();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        throw Failure(QStringLiteral("o servidor respondeu com o status %1").arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError) throw failureOf();

    // The installer's quarantine records when its download began, as a browser's does.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const qint64 expected = announced > 0 ? announced : kAssumedSize;
    const QString path = folder + QLatin1Char('/') + fileNameFor(url);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("não foi possível gravar %1: %2").arg(path, file.errorString()));

    qint64 received = 0;
    while (true) {
        const QByteArray chunk = reply->readAll();
        if (!chunk.isEmpty()) {
            if (file.write(chunk) != chunk.size())
                throw Failure(QStringLiteral("não foi possível gravar %1: %2").arg(path, file.errorString()));
            received += chunk.size();
            onChunk(received, expected);
        }
        if (reply->isFinished() && reply->bytesAvailable() == 0) break;
        co_await get.activity();
    }
    // An uncommitted QSaveFile removes its temporary file: the older installer stays.
    if (reply->error() != QNetworkReply::NoError) throw failureOf();
    if (announced > 0 && received < announced)
        throw Failure(QStringLiteral("download incompleto: %1 de %2 bytes").arg(received).arg(announced));
    // Committing flushes the whole installer to disk: off the UI thread. Nothing else touches
    // the file meanwhile.
    auto commit = [&file] { return file.commit(); };
    const bool committed = co_await runOnWorker(std::move(commit));
    if (!committed) throw Failure(QStringLiteral("não foi possível gravar %1: %2").arg(path, file.errorString()));
    // Only the installer carries the quarantine, so Gatekeeper checks it before it runs. One
    // that cannot be marked is not left to open unchecked.
    if (!markAsDownloaded(path, url, started)) {
        QFile::remove(path);
        throw Failure(QStringLiteral("não foi possível marcar %1 como baixado da internet").arg(path));
    }
    co_return path;
}

} // namespace zazo::InstallerDownload
