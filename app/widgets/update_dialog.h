#pragma once

#include "services/update_info.h"
#include "services/update_service.h"
#include "widgets/blocking_overlay.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace zazo {

class UpdateActions;
class UpdateCompleted;
class UpdateHeader;
class UpdateProgress;

// What the update dialog shows: offering, downloading or completed.
struct UpdateDialogState {
    bool isDownloading = false;
    bool isCompleted = false;
    double progress = 0.0;
    QString statusText;
    std::optional<QString> downloadedPath;

    bool operator==(const UpdateDialogState &) const = default;
};

// The offer of a newer version, drawn dark over the window it was opened on: a card of 480
// points of content (narrower when the window is) on the blocking overlay's dimmed backdrop,
// so the window behind cannot be used while it is open. A press on the backdrop, or Escape,
// closes it unless the update is mandatory; so does Cmd+W (Ctrl+W), which then leaves the
// window under it open. "Atualizar Agora" downloads the installer into Downloads, opens it,
// shows it in Finder and ends the application. Closing the dialog stops neither the download
// nor the exit. Deleted when closed.
class UpdateDialog : public BlockingOverlay {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 480;
    // The application ends this long after the installer was opened.
    // Progress is redrawn at most this often.
    static constexpr int kRedrawIntervalMs = 80;

    // `parent` is the widget to cover (the home window).
    UpdateDialog(UpdateInfo info, UpdateEnvironment environment, QWidget *parent);

    const UpdateInfo &info() const { return info_; }
    const UpdateDialogState &state() const { return state_; }

    // Downloads the installer, opens it and ends the application; with no acceptable
    // installer address, opens the download page in the browser and closes the dialog. The
    // task runs on when the dialog is closed, and never throws.
    QCoro::Task<> startDownloadAndInstall();

    // Opens the installer with `openProgram`, then shows it in Finder; each awaited, exit
    // codes ignored. A program that cannot start is logged and ends the sequence.
    static QCoro::Task<> openInstaller(QString openProgram, QString path);

    QWidget *card() const { return panel(); }
    UpdateHeader *header() const { return header_; }
    UpdateProgress *progressSection() const { return progress_; }
    UpdateCompleted *completedSection() const { return completed_; }
    UpdateActions *actions() const { return actions_; }
    // The failure of the last try, above the buttons until the next one.
    QLabel *failureLabel() const { return failure_; }

Q_SIGNALS:
    // Emitted after every redraw of a new state.
    void stateChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(UpdateDialogState state);
    void render();
    void dismissByBackdrop();

    UpdateInfo info_;
    UpdateEnvironment environment_;
    UpdateDialogState state_;
    UpdateHeader *header_;
    UpdateProgress *progress_;
    UpdateCompleted *completed_;
    QLabel *failure_;
    UpdateActions *actions_;

    friend class UpdateDownloadRun;
};

} // namespace zazo
