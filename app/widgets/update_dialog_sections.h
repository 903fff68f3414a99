#pragma once

#include "services/update_info.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace zazo {

class ElidedLabel;
class UsageBar;

// The parts of the update dialog. Each shows only what it is given; the dialog decides
// which are visible. They are drawn for the dialog's dark card whatever the system look.
namespace UpdateDialogColors {
inline const QColor kBackground{0x1E, 0x1E, 0x2E};
inline const QColor kPillFill{0x06, 0x4E, 0x3B};
inline const QColor kGreenBorder{0x05, 0x96, 0x69};
inline const QColor kGreenText{0x34, 0xD3, 0x99};
QColor dimmedText();
} // namespace UpdateDialogColors

// Brand icon, title, running and published version, and the release notes.
class UpdateHeader : public QWidget {
    Q_OBJECT
public:
    explicit UpdateHeader(const UpdateInfo &info, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QLabel *currentVersionLabel() const { return current_; }
    QLabel *newVersionLabel() const { return newVersion_; }
    QLabel *notesLabel() const { return notes_; }

private:
    QLabel *title_;
    QLabel *current_;
    QLabel *newVersion_;
    QLabel *notes_;
};

// The download's bar (sweeping until the first bytes are counted) and its status line.
class UpdateProgress : public QWidget {
    Q_OBJECT
public:
    explicit UpdateProgress(QWidget *parent = nullptr);
    void setProgress(double progress, const QString &statusText);

    UsageBar *bar() const { return bar_; }
    QLabel *statusLabel() const { return status_; }

private:
    UsageBar *bar_;
    QLabel *status_;
};

// The green box that says the installer is ready, with its path.
class UpdateCompleted : public QWidget {
    Q_OBJECT
public:
    explicit UpdateCompleted(QWidget *parent = nullptr);
    void setPath(const std::optional<QString> &path);
    // What happens next (the installer opens, the program ends): the progress line has gone
    // with the progress bar, so the completed box carries it.
    void setStatus(const QString &statusText);

    ElidedLabel *pathLabel() const { return path_; }
    ElidedLabel *statusLabel() const { return status_; }

private:
    QLabel *headline_;
    ElidedLabel *path_;
    ElidedLabel *status_;
};

// The dialog's buttons for its three states, right-aligned, wrapping to more rows when the
// card is too narrow for one.
class UpdateActions : public QWidget {
    Q_OBJECT
public:
    enum class Mode { offer, downloading, completed };

    explicit UpdateActions(QWidget *parent = nullptr);
    void setMode(Mode mode);

    // The buttons shown, left to right.
    const QList<QPushButton *> &buttons() const { return buttons_; }
    QPushButton *button(const QString &text) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();
    void downloadRequested();
    void openInstallerRequested();
    void revealRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Style { text, outlined, primary };
    QPushButton *addButton(const QString &text, Style style, char16_t icon = 0);
    void rebuild();
    // Places the buttons for `width`; returns the height they need.
    int arrange(int width, bool place) const;

    Mode mode_ = Mode::offer;
    QList<QPushButton *> buttons_;
};

} // namespace zazo
