/*
 * Checks the server's manifest for a newer release and shows the update dialog when there is one.
 * checkAndPrompt allows one automatic check per service and calls checkForUpdates, which logs
 * failures and turns them into "nothing found"; fetchNewerRelease does the request, the decoding
 * and the version comparison. The service must outlive a running check, because its environment is
 * used again after the wait.
 */
#include "services/update_service.h"

#include "core/app_constants.h"
#include "core/debug_log.h"
#include "core/failure.h"
#include "core/network/network_get.h"
#include "services/manifest_body.h"
#include "widgets/update_dialog.h"

#include <QCoreApplication>
#include <QTimer>

namespace zazo {

namespace {

const QString kComponent = QStringLiteral("UpdateService");

// The manifest's record when it is newer than the running version. Throws on every failure
// except a status other than 200, which gives nothing.
QCoro::Task<std::optional<UpdateInfo>> fetchNewerRelease(QUrl url) {
    // The braces matter: with parentheses this line would declare a function instead of an object.
    NetworkGet get{QNetworkRequest(url)};
    QNetworkReply *reply = get.reply();

    // The limit covers the whole answer; a transfer timeout would only limit silence.
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
        // Set before the abort, which can emit finished at once and let the code after the await
        // run; the flag tells this ending from other cancelled or failed replies.
        timedOut = true;
        reply->abort();
    });
    limit.start(UpdateService::kManifestTimeLimit);
    co_await get.finished();
    limit.stop();

    if (timedOut)
        throw Failure(QStringLiteral("o servidor de atualizações não respondeu em %1 s")
                          .arg(std::chrono::duration_cast<std::chrono::seconds>(UpdateService::kManifestTimeLimit).count()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested before the reply's error, because Qt reports a 404 as an error as well: a 404 gives
    // nothing, while a refused connection, which has no status, goes on to the throw below.
    if (status.isValid() && status.toInt() != 200) co_return std::nullopt;
    if (reply->error() != QNetworkReply::NoError) throw Failure(reply->errorString());
    // Reached when a reply succeeds without HTTP, as one for a file: address does.
    if (!status.isValid()) throw Failure(QStringLiteral("resposta sem status HTTP de ") + url.toDisplayString());

    const QString text = decodeManifestBody(reply->readAll(), QString::fromLatin1(reply->rawHeader("Content-Type")));
    const UpdateInfo info = UpdateInfo::fromJson(parseManifestJson(text));
    if (!UpdateService::isNewerVersion(info.version, AppConstants::appVersion())) co_return std::nullopt;
    co_return info;
}

} // namespace

QUrl UpdateEnvironment::defaultManifestUrl() {
    return QUrl(QStringLiteral("https://") + AppConstants::downloadServerHost + QStringLiteral("/downloads/disc/version.json"));
}

QUrl UpdateEnvironment::defaultDownloadPageUrl() {
    return QUrl(QStringLiteral("https://") + AppConstants::downloadServerHost + QStringLiteral("/downloads"));
}

void UpdateEnvironment::quitApplication(int status) {
    // quit() lets open windows object to closing, whereas exit() leaves the event loop directly
    // with the given status.
    if (status == 0) QCoreApplication::quit();
    else QCoreApplication::exit(status);
}

UpdateService::UpdateService(UpdateEnvironment environment) : environment_(std::move(environment)) {}

bool UpdateService::isNewerVersion(const QString &latest, const QString &current) {
    // The qualifier is needed: the bare name would find this member and call itself without end.
    return zazo::isNewerVersion(latest, current);
}

// A forced check also sets hasChecked_, so a later automatic one is skipped.
QCoro::Task<> UpdateService::checkAndPrompt(QPointer<QWidget> context, bool force) {
    if (hasChecked_ && !force) co_return;
    // Set before the check, so a failed automatic check is not repeated automatically.
    hasChecked_ = true;
    try {
        const std::optional<UpdateInfo> info = co_await checkForUpdates();
        // The user may have closed or hidden the widget during the request; in that case the
        // release found is dropped without a dialog.
        if (info && context && context->isVisible()) showUpdateDialog(context, *info);
    } catch (...) {
        debugLog(kComponent, QStringLiteral("Erro ao checar atualização: "), std::current_exception());
    }
}

QCoro::Task<std::optional<UpdateInfo>> UpdateService::checkForUpdates() {
    try {
        co_return co_await fetchNewerRelease(environment_.manifestUrl);
    } catch (...) {
        // Callers cannot tell a failed check from an up-to-date program: both give nullopt, and
        // only the log shows the difference.
        debugLog(kComponent, QStringLiteral("Checagem falhou: "), std::current_exception());
    }
    co_return std::nullopt;
}

void UpdateService::showUpdateDialog(QWidget *context, const UpdateInfo &info) {
    // Created as a child of `context`, so it is destroyed with that widget at the latest; show()
    // returns without waiting for an answer.
    auto *dialog = new UpdateDialog(info, environment_, context);
    dialog->show();
}

// hasChecked_ lives in the service, so those who share this instance also share its single
// automatic check.
const Provider<std::shared_ptr<UpdateService>> updateServiceProvider(
    [](Ref ref) {
        UpdateEnvironment environment;
        environment.waits = ref.read(waitScheduleProvider);
        return std::make_shared<UpdateService>(std::move(environment));
    },
    "updateServiceProvider");

} // namespace zazo
