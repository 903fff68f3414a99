/*
 * Places its children by hand, without a QLayout. arrange() holds the whole geometry:
 * heightForWidth() and the size hints run it to measure, while resizes, layout requests and shown
 * or hidden controls run it to move the children, so the reported height and the rows on screen
 * follow the same rules. Sizes are read from the children's hints each time and not cached.
 */
#include "widgets/wrapping_bar.h"

#include <QEvent>

#include <algorithm>

namespace zazo {

WrappingBar::WrappingBar(QWidget *leading, const QList<QWidget *> &trailing, int spacing, QMargins margins,
                         QWidget *parent)
    : QWidget(parent), leading_(leading), trailing_(trailing), spacing_(spacing), margins_(margins) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    leading_->setParent(this);
    for (QWidget *widget : trailing_) {
        widget->setParent(this);
        // Shown and hidden controls change what fits: hear about it.
        widget->installEventFilter(this);
    }
}

// isHidden() asks whether a control was itself hidden; isVisible() would also be false while the
// bar or its window is not shown, and the bar would then measure itself without controls.
QList<QWidget *> WrappingBar::shownTrailing() const {
    QList<QWidget *> shown;
    for (QWidget *widget : trailing_)
        if (!widget->isHidden()) shown.append(widget);
    return shown;
}

int WrappingBar::trailingWidth() const {
    int width = 0;
    const QList<QWidget *> shown = shownTrailing();
    for (const QWidget *widget : shown) width += widget->sizeHint().width();
    // Gaps lie only between controls: 60 and 80 with a spacing of 8 make 148, and no controls make
    // 0.
    return width + std::max<qsizetype>(0, shown.size() - 1) * spacing_;
}

int WrappingBar::leadingMinimum() const {
    return std::min(leading_->minimumSizeHint().width(), leading_->sizeHint().width());
}

bool WrappingBar::fitsOneRow(int width) const {
    const int inner = width - margins_.left() - margins_.right();
    const int trailing = trailingWidth();
    // At a width of 400 with side margins of 16, 368 is left: a leading minimum of 100, a gap of 8
    // and 200 of controls need 308 and fit.
    return leadingMinimum() + (trailing > 0 ? spacing_ + trailing : 0) <= inner;
}

int WrappingBar::arrange(int width, bool apply) const {
    const int inner = std::max(0, width - margins_.left() - margins_.right());
    const QList<QWidget *> shown = shownTrailing();
    int rowHeight = leading_->sizeHint().height();
    for (const QWidget *widget : shown) rowHeight = std::max(rowHeight, widget->sizeHint().height());

    if (fitsOneRow(width)) {
        int right = margins_.left() + inner;
        if (apply) {
            for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
                const QSize hint = (*it)->sizeHint();
                right -= hint.width();
                (*it)->setGeometry(right, margins_.top() + (rowHeight - hint.height()) / 2, hint.width(), hint.height());
                right -= spacing_;
            }
            const int leadingHeight = leading_->sizeHint().height();
            leading_->setGeometry(margins_.left(), margins_.top() + (rowHeight - leadingHeight) / 2,
                                  std::max(0, right - margins_.left() + (shown.isEmpty() ? spacing_ : 0)),
                                  leadingHeight);
        }
        return margins_.top() + rowHeight + margins_.bottom();
    }

    // The leading text on its own row, then the controls in right-aligned rows.
    int top = margins_.top();
    const int leadingHeight = leading_->sizeHint().height();
    if (apply) leading_->setGeometry(margins_.left(), top, inner, leadingHeight);
    top += leadingHeight + spacing_;
    qsizetype first = 0;
    while (first < shown.size()) {
        qsizetype end = first;
        int used = 0;
        int height = 0;
        while (end < shown.size()) {
            const int w = shown.at(end)->sizeHint().width();
            const int needed = used + (end > first ? spacing_ : 0) + w;
            // A row's first control is taken whatever its width, so the outer loop always
            // advances. With 200 inside, a spacing of 8 and widths 90, 100 and 80, the first two
            // need 198 and share a row; the third would make 286 and starts the next.
            if (end > first && needed > inner) break;
            used = needed;
            height = std::max(height, shown.at(end)->sizeHint().height());
            ++end;
        }
        if (apply) {
            // A control wider than the inner width stands alone in its row, starts at the left
            // margin and is narrowed below.
            int x = margins_.left() + std::max(0, inner - used);
            for (qsizetype i = first; i < end; ++i) {
                const QSize hint = shown.at(i)->sizeHint();
                shown.at(i)->setGeometry(x, top + (height - hint.height()) / 2, std::min(hint.width(), inner), hint.height());
                x += hint.width() + spacing_;
            }
        }
        top += height + spacing_;
        first = end;
    }
    // Every row added a gap after it; the last one is taken back.
    return top - spacing_ + margins_.bottom();
}

QSize WrappingBar::sizeHint() const {
    const int trailing = trailingWidth();
    const int width = margins_.left() + leading_->sizeHint().width() + (trailing > 0 ? spacing_ + trailing : 0)
                      + margins_.right();
    // At this width everything fits one row, since leadingMinimum() never exceeds the leading
    // widget's hint.
    return {width, heightForWidth(width)};
}

QSize WrappingBar::minimumSizeHint() const {
    int widest = leadingMinimum();
    for (const QWidget *widget : shownTrailing()) widest = std::max(widest, widget->sizeHint().width());
    const int width = margins_.left() + widest + margins_.right();
    return {width, heightForWidth(width)};
}

int WrappingBar::heightForWidth(int width) const { return arrange(width, false); }

bool WrappingBar::event(QEvent *event) {
    // With no QLayout to react, a child's changed hint is handled here. Arranging at once matters
    // when the bar keeps its size and no resize follows.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

bool WrappingBar::eventFilter(QObject *watched, QEvent *event) {
    // These arrive even while the bar itself is not visible, unlike Show and Hide.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::eventFilter(watched, event);
}

void WrappingBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace zazo
