#pragma once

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
    // The badge's colour comes from `badgeColor` for the current palette, so it follows a
    // light/dark switch.
    using PaletteColor = QColor (*)(const QPalette &);
    DockerOptionRow(const QString &badge, PaletteColor badgeColor, const QString &title, QWidget *parent = nullptr);

    void setDescription(const QString &description);
    // An invalid colour: the secondary text colour at 70 %; a valid one: semi-bold in it.
    void setStatus(const QString &status, const QColor &statusColor = QColor());
    // Takes `action` and deletes the previous one.
    void setAction(QWidget *action);

    QString status() const;
    QColor statusColor() const { return statusColor_; }
    QWidget *action() const { return action_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void styleTexts();

    PaletteColor badgeColor_;
    QColor statusColor_;
    Badge *badge_;
    QLabel *title_;
    QLabel *description_;
    QLabel *status_;
    QVBoxLayout *actionColumn_;
    QPointer<QWidget> action_;
};

} // namespace zazo
