#include "widgets/page_toolbar.h"

#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/widget_parts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QToolButton>

namespace zazo {

namespace {
constexpr int kIconSize = 20;

// The bar sits on the page's own background, with neither panel nor frame: only its buttons
// show a hover. Done here rather than with a style sheet, which would hand every button of
// every page's bar to the style-sheet engine, whose polishing and rule caches cost start-up
// time and memory.
class BareToolBar final : public QToolBar {
public:
    BareToolBar() { dropFrame(); }

protected:
    bool event(QEvent *event) override {
        const bool handled = QToolBar::event(event);
        // A new style sets the bar's margins again, frame included.
        if (event->type() == QEvent::StyleChange) dropFrame();
        return handled;
    }
    void paintEvent(QPaintEvent *) override {}

private:
    void dropFrame() {
        QStyleOptionToolBar option;
        initStyleOption(&option);
        const int margin = style()->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, this);
        layout()->setContentsMargins(margin, margin, margin, margin);
    }
};
} // namespace

PageToolbar::PageToolbar(const QString &title, QWidget *parent)
    : QWidget(parent), title_(new ElidedLabel(title)), working_(WidgetParts::workingIndicator()),
      actions_(new BareToolBar) {
    setObjectName(QStringLiteral("pageToolbar"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 12, 0);
    row->setSpacing(8);

    title_->setObjectName(QStringLiteral("pageTitle"));
    applyTitleFont();
    row->addWidget(title_, 1);

    // Its own name: a page's cards have working circles of their own.
    working_->setObjectName(QStringLiteral("pageWorkingIndicator"));
    working_->hide();
    row->addWidget(working_, 0, Qt::AlignVCenter);

    actions_->setObjectName(QStringLiteral("pageActions"));
    actions_->setMovable(false);
    actions_->setFloatable(false);
    actions_->setIconSize(QSize(kIconSize, kIconSize));
    actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    row->addWidget(actions_, 0, Qt::AlignVCenter);
    actions_->setVisible(false); // until the first action, so a bare title takes the row
}

QString PageToolbar::title() const { return title_->text(); }

void PageToolbar::setTitle(const QString &title) { title_->setText(title); }

QVBoxLayout *PageToolbar::placeAtTopOf(QWidget &page) {
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    return column;
}

QAction *PageToolbar::addAction(char16_t glyph, const QString &label, const QString &tooltip) {
    auto *action = new QAction(label, actions_);
    setGlyph(*action, glyph);
    action->setToolTip(tooltip);
    actions_->addAction(action);
    actions_->setVisible(true);
    if (QToolButton *button = buttonFor(action)) button->setAutoRaise(true);
    return action;
}

void PageToolbar::setGlyph(QAction &action, char16_t glyph) {
    // Re-setting the same glyph would make the button repaint for nothing.
    if (action.icon().name() == QString::number(glyph, 16)) return;
    action.setIcon(MaterialIcon::icon(glyph));
}

QToolButton *PageToolbar::buttonFor(QAction *action) const {
    return qobject_cast<QToolButton *>(actions_->widgetForAction(action));
}

void PageToolbar::setWorking(bool working) { working_->setVisible(working); }

bool PageToolbar::isWorking() const { return !working_->isHidden(); }

void PageToolbar::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) applyTitleFont();
}

void PageToolbar::applyTitleFont() {
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() + 3);
    title_->setFont(font);
}

} // namespace zazo
