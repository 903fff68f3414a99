/*
 * Shows an update as an overlay and takes it from offer through download to opening the installer
 * and leaving the application. The buttons start a coroutine that works on its own copies and
 * reports by handing whole states to the dialog; each new state redraws the sections and then
 * emits a signal. Closing the dialog deletes it but does not stop a running download, which still
 * ends by opening the installer and exiting.
 */
#include "widgets/update_dialog.h"

#include "core/async/precise_sleep.h"
#include "core/debug_log.h"
#include "core/failure.h"
#include "core/format/size_text.h"
#include "core/platform_services.h"
#include "core/process/process_runner.h"
#include "services/installer_download.h"
#include "widgets/update_dialog_sections.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zazo {

namespace {

constexpr double kBackdropOpacity = 0.45;
// The overlay's panel keeps this much room around its content.
const QString kComponent = QStringLiteral("UpdateDialog");

// Downloads, else the temporary folder when the system names no Downloads folder.
QString downloadFolder() {
    QString folder;
    try {
        folder = PlatformServices::standardDirectory(StandardDirectory::downloads);
    } catch (const Failure &) {
    }
    // Reached both when the lookup threw and when it returned nothing. A failure of this second
    // lookup is left to the caller.
    if (folder.isEmpty()) folder = PlatformServices::standardDirectory(StandardDirectory::temporary);
    if (folder.isEmpty()) throw Failure(QStringLiteral("nenhuma pasta onde gravar o instalador"));
    return folder;
}

QString progressText(qint64 received, qint64 expected, double progress) {
    // The percentage is cut, not rounded, so 99.6 % reads as 99 and 100 appears only when the
    // progress is full.
    return QStringLiteral("Baixando: ") + SizeText::megabyteProgress(received) + QStringLiteral(" / ")
           + SizeText::megabyteProgress(expected) + QStringLiteral(" (") + QString::number(int(progress * 100))
           + QStringLiteral("%)");
}

// "No Finder": shown or not, nothing is reported.
QCoro::Task<> revealInFinder(QString openProgram, QString path) {
    try {
        co_await runProcess(openProgram, {QStringLiteral("-R"), path});
    } catch (...) {
    }
}

} // namespace

// The download, installer and exit sequence. It reaches the dialog only through a QPointer:
// the dialog may be closed at any await, and the sequence goes on without it.
class UpdateDownloadRun {
public:
    // The parameters are taken by value so that they live in the coroutine's frame: references
    // into the dialog would dangle once it is closed and deleted.
    static QCoro::Task<> run(QPointer<UpdateDialog> dialog, UpdateInfo info, UpdateEnvironment environment) {
        const std::optional<QString> address = info.targetDownloadUrl();
        const std::optional<QUrl> url =
            address ? InstallerDownload::acceptedInstallerUrl(*address, environment.manifestUrl) : std::nullopt;
        // A missing address and one that is not accepted end the same way: the download page opens
        // in the browser and the dialog closes, with its state untouched.
        if (!url) {
            try {
                PlatformServices::openUrl(environment.downloadPageUrl);
            } catch (const Failure &) {
                // A browser that does not open is not reported.
            }
            if (dialog) dialog->close();
            co_return;
        }

        // Set before the first await, so a second request already finds the download flag raised.
        show(dialog, {.isDownloading = true, .statusText = QStringLiteral("Iniciando download...")});
        QString path;
        try {
            QElapsedTimer sinceRedraw;
            bool reachedExpected = false;
            // Capturing by reference works because the fetch is awaited inside this block, while
            // the locals are still alive.
            auto onChunk = [&](qint64 received, qint64 expected) {
                const bool reaching = received >= expected && !reachedExpected;
                reachedExpected = reachedExpected || reaching;
                // The first chunk is always shown, since the timer is not valid yet. Later ones
                // are dropped until the interval has passed, except the one that first reaches the
                // expected size; without that exception the bar could stop short of full.
                if (sinceRedraw.isValid() && !reaching && sinceRedraw.elapsed() <= UpdateDialog::kRedrawIntervalMs) return;
                sinceRedraw.start();
                const double progress = std::clamp(double(received) / double(expected), 0.0, 1.0);
                show(dialog, {.isDownloading = true, .progress = progress, .statusText = progressText(received, expected, progress)});
            };
            // The folder is looked up inside the try, so having nowhere to save is shown like a
            // failed download.
            path = co_await InstallerDownload::fetch(*url, downloadFolder(), environment.waits.downloadSilenceLimit, onChunk);
        } catch (...) {
            // Both flags are left false here, which brings the offer back with the error text and
            // lets the user try again.
            show(dialog, {.statusText = QStringLiteral("Erro ao baixar: ") + failureText(std::current_exception())});
            co_return;
        }

        show(dialog, {.isCompleted = true,
                      .progress = 1.0,
                      .statusText = QStringLiteral("Download concluído! Abrindo instalador e encerrando..."),
                      .downloadedPath = path});
        // This call logs its failures instead of throwing, so the application exits even when the
        // installer could not be opened.
        co_await UpdateDialog::openInstaller(environment.openProgram, path);
        co_await sleepAtLeast(environment.waits.installerExitDelay);
        environment.exitApplication(0);
    }

private:
    static void show(const QPointer<UpdateDialog> &dialog, UpdateDialogState state) {
        if (dialog) dialog->setState(std::move(state));
    }
};

UpdateDialog::UpdateDialog(UpdateInfo info, UpdateEnvironment environment, QWidget *parent)
    : BlockingOverlay(parent, kBackdropOpacity, kContentWidth + 2 * kPanelPadding), info_(std::move(info)),
      environment_(std::move(environment)) {
    // Closing deletes the dialog, which is why the download run holds it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(info_.title);
    // Dark whatever the system's look: the panel is painted in this palette's window colour.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, UpdateDialogColors::kBackground);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    setPalette(dark);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    header_ = new UpdateHeader(info_, content);
    column->addWidget(header_);
    progress_ = new UpdateProgress(content);
    column->addWidget(progress_);
    completed_ = new UpdateCompleted(content);
    column->addWidget(completed_);
    failure_ = new QLabel(content);
    failure_->setWordWrap(true);
    failure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette failurePalette = failure_->palette();
    failurePalette.setColor(QPalette::WindowText, QColor(0xFF, 0x6B, 0x6B));
    failure_->setPalette(failurePalette);
    column->addWidget(failure_);
    actions_ = new UpdateActions(content);
    column->addWidget(actions_);
    setPanelContent(content);

    connect(actions_, &UpdateActions::closeRequested, this, &QWidget::close);
    connect(actions_, &UpdateActions::downloadRequested, this, [this] { startDownloadAndInstall(); });
    connect(actions_, &UpdateActions::openInstallerRequested, this, [this] {
        // The path exists only once a download has finished. Opening from the button does not exit
        // the application.
        if (state_.downloadedPath) openInstaller(environment_.openProgram, *state_.downloadedPath);
    });
    connect(actions_, &UpdateActions::revealRequested, this, [this] {
        if (state_.downloadedPath) revealInFinder(environment_.openProgram, *state_.downloadedPath);
    });

    // The first drawing has to be asked for: setState would ignore a state equal to the initial
    // one.
    render();
    setActive(true);
}

QCoro::Task<> UpdateDialog::startDownloadAndInstall() {
    // The button is disabled meanwhile; a second start is refused all the same.
    if (state_.isDownloading) return []() -> QCoro::Task<> { co_return; }();
    // The dialog becomes a QPointer here, and the info and environment are copied for the run.
    return UpdateDownloadRun::run(this, info_, environment_);
}

QCoro::Task<> UpdateDialog::openInstaller(QString openProgram, QString path) {
    try {
        co_await runProcess(openProgram, {path});
        // Shows the file in its folder as well. If the first command throws, this one is skipped.
        co_await runProcess(openProgram, {QStringLiteral("-R"), path});
    } catch (...) {
        debugLog(kComponent, QStringLiteral("Erro ao abrir instalador: "), std::current_exception());
    }
}

void UpdateDialog::setState(UpdateDialogState state) {
    // An equal state causes neither a redraw nor a signal.
    if (state == state_) return;
    state_ = std::move(state);
    render();
    // Emitted last, so that listeners find the widgets already matching the new state.
    Q_EMIT stateChanged();
}

void UpdateDialog::render() {
    // With neither flag set, a non-empty status text is an error and goes to the failure label;
    // otherwise the progress or completed section shows it.
    const bool offering = !state_.isDownloading && !state_.isCompleted;
    progress_->setVisible(state_.isDownloading);
    if (state_.isDownloading) progress_->setProgress(state_.progress, state_.statusText);
    completed_->setVisible(state_.isCompleted);
    completed_->setPath(state_.downloadedPath);
    completed_->setStatus(state_.isCompleted ? state_.statusText : QString());
    failure_->setVisible(offering && !state_.statusText.isEmpty());
    failure_->setText(offering ? state_.statusText : QString());
    if (state_.isDownloading) actions_->setMode(UpdateActions::Mode::downloading);
    else if (state_.isCompleted && state_.downloadedPath) actions_->setMode(UpdateActions::Mode::completed);
    else actions_->setMode(UpdateActions::Mode::offer);
}

// Backdrop clicks, Escape and the close key all come through here, so a mandatory update ignores
// them. The close button's signal is connected directly to close().
void UpdateDialog::dismissByBackdrop() {
    if (!info_.mandatory) close();
}

bool UpdateDialog::event(QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress
        && !panel()->geometry().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        dismissByBackdrop();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        dismissByBackdrop();
    // The base class can still handle the event after a dismissal, because Qt deletes a closed
    // widget later, from the event loop.
    return BlockingOverlay::event(event);
}

bool UpdateDialog::eventFilter(QObject *watched, QEvent *event) {
    // While the dialog is up, the close key is its own, wherever the key was sent in this
    // window: the window's Close command must not take it (ShortcutOverride claims it first).
    const bool closeKey = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
                          && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Close);
    if (closeKey && isActive()) {
        const QWidget *widget = qobject_cast<QWidget *>(watched);
        // The filter may see the key at a widget or at the native window object, so both are
        // matched against this window; keys for other windows pass through.
        if (widget ? widget->window() == window() : watched == window()->windowHandle()) {
            event->accept();
            // One press can arrive as ShortcutOverride and then as KeyPress, and only the second
            // dismisses. For a mandatory update the key is still swallowed, so it does not reach
            // the window behind.
            if (event->type() == QEvent::KeyPress) dismissByBackdrop();
            return true;
        }
    }
    return BlockingOverlay::eventFilter(watched, event);
}

} // namespace zazo
