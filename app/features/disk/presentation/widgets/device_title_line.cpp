#include "features/disk/presentation/widgets/device_title_line.h"

#include <QEvent>

#include <algorithm>

namespace zazo {

namespace {
// How much of the name stays readable before the badge starts to give way: this many
// characters, or half the line when that is more.
constexpr int kNameReserveChars = 10;
// How much of the badge's text must show for the badge to stay at all.
constexpr int kBadgeLeastChars = 9;

QRect centred(int x, int width, const QWidget &child, int lineHeight) {
    const int height = child.sizeHint().height();
    return {x, (lineHeight - height) / 2, width, height};
}
} // namespace

DeviceTitleLine::DeviceTitleLine(QWidget *name, QWidget *badge, QWidget *parent)
    : QWidget(parent), name_(name), badge_(badge) {
    name_->setParent(this);
    badge_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DeviceTitleLine::sizeHint() const {
    const QSize name = name_->sizeHint();
    const QSize badge = badge_->sizeHint();
    return {name.width() + kSpacing + badge.width(), std::max(name.height(), badge.height())};
}

QSize DeviceTitleLine::minimumSizeHint() const {
    // The badge may step aside, so only the name's least width counts.
    return {name_->minimumSizeHint().width(), sizeHint().height()};
}

bool DeviceTitleLine::event(QEvent *event) {
    // A child's size changed (font, text): there is no layout to notice it, so do its job.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange();
    }
    return QWidget::event(event);
}

void DeviceTitleLine::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DeviceTitleLine::arrange() {
    const int nameHint = name_->sizeHint().width();
    const int nameMin = name_->minimumSizeHint().width();
    const int badgeHint = badge_->sizeHint().width();
    const int room = width() - kSpacing;
    const int nameReserve = std::min(
        nameHint, std::max({nameMin, name_->fontMetrics().averageCharWidth() * kNameReserveChars, room / 2}));
    const int badgeLeast =
        std::min(badgeHint, badge_->minimumSizeHint().width()
                                + badge_->fontMetrics().averageCharWidth() * (kBadgeLeastChars - 1));

    const bool badgeFits = room >= nameReserve + badgeLeast;
    badge_->setVisible(badgeFits);
    if (!badgeFits) {
        name_->setGeometry(centred(0, std::max(nameMin, std::min(nameHint, width())), *name_, height()));
        return;
    }
    const int badgeWidth = std::clamp(room - nameReserve, badgeLeast, badgeHint);
    const int nameWidth = std::min(nameHint, room - badgeWidth);
    name_->setGeometry(centred(0, nameWidth, *name_, height()));
    badge_->setGeometry(centred(nameWidth + kSpacing, badgeWidth, *badge_, height()));
}

} // namespace zazo
