#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

namespace zazo {

// A bar with a text at the left and controls at the right, for pages that must fit a
// narrow window: when everything fits, one row in which the leading widget takes the room
// left over (an ElidedLabel then cuts its text); when it does not, the leading widget gets
// a row of its own and the controls follow right-aligned, wrapping onto further rows, so
// no control is ever cut. Hidden controls take no room.
class WrappingBar : public QWidget {
    Q_OBJECT
public:
    WrappingBar(QWidget *leading, const QList<QWidget *> &trailing, int spacing, QMargins margins,
                QWidget *parent = nullptr);

    // Whether everything shares one row at `width`.
    bool fitsOneRow(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> shownTrailing() const;
    int trailingWidth() const;
    int leadingMinimum() const;
    // Lays the children out at `width`, or only measures when `apply` is false; returns the height.
    int arrange(int width, bool apply) const;

    QWidget *leading_;
    QList<QWidget *> trailing_;
    int spacing_;
    QMargins margins_;
};

} // namespace zazo
