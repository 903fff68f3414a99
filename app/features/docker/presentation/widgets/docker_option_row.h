#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zazo {

class Badge;

// One way of freeing space: a coloured badge and a title, a description, a status line,
// and the action control at the right.
class DockerOptionRow : public QWidget {
    Q_OBJECT
public:
    DockerOptionRow(const QString &badge, Tone badgeTone, const QString &title, QWidget *parent = nullptr);

    void setDescription(const QString &description);
    // Without a tone: the secondary text colour at 70 %; with one: semi-bold in it.
    void setStatus(const QString &status, Tone statusTone = Tone::none());
    // Takes `action` and deletes the previous one.
    void setAction(QWidget *action);

    QString status() const;
    // The status line's colour now; invalid when it has no tone of its own.
    QColor statusColor() const { return statusTone_.resolve(palette()); }
    QWidget *action() const { return action_; }

private:
    Tone statusTone_ = Tone::none();
    Badge *badge_;
    QLabel *title_;
    QLabel *description_;
    QLabel *status_;
    QVBoxLayout *actionColumn_;
    QPointer<QWidget> action_;
};

} // namespace zazo
