#include "widgets/corvane_icon.h"

#include "core/app_constants.h"
#include "widgets/dog_icon_painter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace zazo {

namespace {

constexpr double kShadowOffset = 2.0;
constexpr double kShadowBlur = 4.0;
constexpr double kShadowOpacity = 0.15;

// 0.28 × size in points, a point being one logical pixel. Qt fonts measure points at the
// device's DPI (the primary screen's without a device), so convert.
QFont badgeFont(double size, const QPaintDevice *device) {
    int dpi = 96;
    if (device) dpi = device->logicalDpiY();
    else if (const QScreen *screen = QGuiApplication::primaryScreen()) dpi = qRound(screen->logicalDotsPerInchY());
    QFont font;
    font.setPointSizeF(0.28 * size * 72.0 / (dpi > 0 ? dpi : 96));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QRectF badgeRectWith(double size, const QString &label, const QPaintDevice *device) {
    if (label.isEmpty()) return {};
    const QFont font = badgeFont(size, device);
    const double textWidth = (device ? QFontMetricsF(font, device) : QFontMetricsF(font)).horizontalAdvance(label);
    const double width = textWidth + 2 * 0.12 * size;
    const double height = 0.28 * size + 2 * 0.03 * size; // line height 1.0
    const double outer = 1.3 * size;
    const double right = outer + 0.05 * size;
    const double bottom = outer + 0.18 * size;
    return {right - width, bottom - height, width, height};
}

// Black at 15% offset downwards and softened over the blur radius: concentric rounded
// rectangles whose alpha adds up towards the badge's edge.
void paintShadow(QPainter &painter, const QRectF &rect, double radius) {
    constexpr int steps = 6;
    painter.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const double spread = kShadowBlur * i / steps;
        QColor shade(0, 0, 0);
        shade.setAlphaF(static_cast<float>(kShadowOpacity / steps));
        painter.setBrush(shade);
        const QRectF r = rect.translated(0, kShadowOffset).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2);
        painter.drawRoundedRect(r, radius + spread / 2, radius + spread / 2);
    }
}

void paintBadge(QPainter &painter, QPointF origin, double size, QColor color, const QString &label) {
    const QFont font = badgeFont(size, painter.device());
    const QRectF rect = badgeRectWith(size, label, painter.device()).translated(origin);
    if (rect.isEmpty()) return;
    const double radius = 0.2 * size;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, rect, radius);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.setFont(font);
    painter.setPen(CorvaneIcon::badgeTextColor(color));
    painter.drawText(rect, Qt::AlignCenter, label);
    painter.restore();
}

// The badge's rectangle grown by what its shadow covers.
QRectF badgeArea(double size, const QString &label, const QPaintDevice *device) {
    const QRectF rect = badgeRectWith(size, label, device);
    if (rect.isEmpty()) return {};
    return rect.adjusted(-kShadowBlur, -kShadowBlur, kShadowBlur, kShadowBlur + kShadowOffset);
}

} // namespace

class CorvaneIcon::Badge : public QWidget {
public:
    Badge(CorvaneIcon *icon, QWidget *parent) : QWidget(parent), icon_(icon) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // It paints the badge's words, so it is what a screen reader reads for them.
        setAccessibleName(icon->label_);
    }
    QPointF elementOriginHere; // where the icon's outer square starts, in this widget

protected:
    void paintEvent(QPaintEvent *) override {
        if (!icon_) return;
        QPainter painter(this);
        paintBadge(painter, elementOriginHere, icon_->size_, icon_->color_, icon_->label_);
    }

private:
    QPointer<CorvaneIcon> icon_;
};

CorvaneIcon::CorvaneIcon(double size, QColor color, QString label, QWidget *parent)
    : QWidget(parent), size_(size), color_(color), label_(std::move(label)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The head is the brand mark; the badge's words are read from the badge itself (and are
    // the description for an icon painted without its overlay).
    setAccessibleName(AppConstants::appName);
    setAccessibleDescription(label_);
    placeBadge();
}

CorvaneIcon::~CorvaneIcon() { delete badge_.data(); }

QSize CorvaneIcon::sizeHint() const {
    const QSizeF element = elementSize();
    return {static_cast<int>(std::ceil(element.width())), static_cast<int>(std::ceil(element.height()))};
}

QRectF CorvaneIcon::badgeRect(double size, const QString &label) { return badgeRectWith(size, label, nullptr); }

double CorvaneIcon::relativeLuminance(QColor color) {
    auto linear = [](float channel) {
        const double c = channel;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor CorvaneIcon::badgeTextColor(QColor background) {
    return relativeLuminance(background) > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}

void CorvaneIcon::paintElement(QPainter &painter, QPointF origin, double size, QColor color, const QString &label) {
    painter.save();
    painter.translate(origin + QPointF(0.15 * size, 0.15 * size));
    DogIconPainter(color).paint(painter, QSizeF(size, size));
    painter.restore();
    paintBadge(painter, origin, size, color, label);
}

QPointF CorvaneIcon::elementOrigin() const {
    const QSizeF element = elementSize();
    return {(width() - element.width()) / 2, (height() - element.height()) / 2};
}

void CorvaneIcon::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.translate(elementOrigin() + QPointF(0.15 * size_, 0.15 * size_));
    DogIconPainter(color_).paint(painter, QSizeF(size_, size_));
    // Without a parent there is nowhere to overflow to: keep what fits of the badge.
    if (!parentWidget()) {
        painter.resetTransform();
        paintBadge(painter, elementOrigin(), size_, color_, label_);
    }
}

bool CorvaneIcon::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        placeBadge();
        break;
    default:
        break;
    }
    return handled;
}

void CorvaneIcon::placeBadge() {
    QWidget *host = parentWidget();
    if (label_.isEmpty() || !host) {
        delete badge_.data();
        return;
    }
    if (!badge_ || badge_->parentWidget() != host) {
        delete badge_.data();
        badge_ = new Badge(this, host);
    }
    const QRectF area = badgeArea(size_, label_, this).translated(elementOrigin() + pos());
    const QRect pixels = area.toAlignedRect();
    badge_->elementOriginHere = elementOrigin() + QPointF(pos()) - QPointF(pixels.topLeft());
    badge_->setGeometry(pixels);
    // The badge follows the icon: shown and hidden with it, or with the parent when the icon
    // was never shown or hidden on its own.
    if (testAttribute(Qt::WA_WState_ExplicitShowHide)) badge_->setVisible(!isHidden());
    badge_->raise();
    badge_->update();
}

} // namespace zazo
