/*
 * Lays a dimming layer with a centred panel over a widget and keeps input from what lies
 * underneath. While active, an application-wide event filter swallows input aimed at the covered
 * widget or its descendants, and the layer's own event handler stops what lands on the layer from
 * climbing to its parent. Separate filters on the covered widget and the panel remain installed
 * throughout, so that a resize or a content change leads to layoutPanel.
 */
#include "widgets/blocking_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace zazo {

namespace {
constexpr int kOuterMargin = 20;
// The shadow reaches at most 10 + 4 = 14 pixels below the panel, which fits inside the outer
// margin of 20.
constexpr int kShadowSpread = 10;
constexpr int kShadowDrop = 4;

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Qt sends this before it tries shortcuts. Accepting it makes Qt treat the key as an ordinary
    // press, which is then blocked too, so shortcuts of the covered widgets do not fire.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

BlockingOverlay::BlockingOverlay(QWidget *covered, double opacity, int maxPanelWidth)
    : QWidget(covered), covered_(covered), opacity_(opacity), maxPanelWidth_(maxPanelWidth), panel_(new QWidget(this)) {
    setObjectName(QStringLiteral("blockingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    panel_->setObjectName(QStringLiteral("overlayPanel"));
    auto *layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    covered->installEventFilter(this);
    panel_->installEventFilter(this);
    hide();
}

void BlockingOverlay::setPanelContent(QWidget *content) {
    // The panel owns its content: adding it to the layout reparents it, and the previous content
    // is deleted here.
    if (content_) delete content_.data();
    content_ = content;
    panel_->layout()->addWidget(content);
    layoutPanel();
}

void BlockingOverlay::setActive(bool active) {
    // Repeated calls change nothing, so each installation of the application filter is matched by
    // one removal.
    if (active == isActive()) return;
    if (!active) {
        qApp->removeEventFilter(this);
        hide();
        return;
    }
    setGeometry(covered_->rect());
    layoutPanel();
    show();
    raise();
    // Keys that reach the application while the overlay is up are checked against the
    // covered widget, whichever widget they are sent to.
    qApp->installEventFilter(this);
    // Focus moves only if it sits underneath the layer. Focus already in the panel or in another
    // window is left where it is.
    QWidget *focused = QApplication::focusWidget();
    if (focused && covered_->isAncestorOf(focused) && !isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
}

// Objects that are not widgets pass, including the native window objects through which the panel's
// own input arrives. isAncestorOf stops at window borders, so a separate dialog whose parent is
// the covered widget remains usable.
bool BlockingOverlay::isBlocked(QObject *receiver) const {
    if (!receiver->isWidgetType() || !covered_) return false;
    auto *widget = static_cast<QWidget *>(receiver);
    if (widget == this || isAncestorOf(widget)) return false;
    return widget == covered_ || covered_->isAncestorOf(widget);
}

bool BlockingOverlay::eventFilter(QObject *watched, QEvent *event) {
    if (watched == panel_ && event->type() == QEvent::LayoutRequest) {
        // The content changed its size: centre the panel again once its layout has settled.
        QMetaObject::invokeMethod(this, &BlockingOverlay::layoutPanel, Qt::QueuedConnection);
        return false;
    }
    // The covered widget already has its new size when this event is sent, so its rect can be used
    // at once.
    if (watched == covered_ && event->type() == QEvent::Resize) {
        setGeometry(covered_->rect());
        layoutPanel();
        return false;
    }
    if (isActive() && isInputEvent(event->type()) && isBlocked(watched)) {
        // Both steps matter: returning true withholds the event from the receiver, and accepting
        // it keeps Qt from offering a mouse or key event to the receiver's parent next.
        event->accept();
        return true;
    }
    return false;
}

bool BlockingOverlay::event(QEvent *event) {
    // Whatever reaches the layer itself stops here instead of travelling to its parent.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        QWidget::event(event); // Tab still moves within the panel
        event->accept();
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

// A child widget hands Tab up through its parents, so presses inside the panel arrive here as
// well.
bool BlockingOverlay::focusNextPrevChild(bool next) {
    // Tab moves within the panel only, never back to the widgets underneath.
    QWidget *current = QApplication::focusWidget();
    QWidget *candidate = current ? current : this;
    // The focus chain covers the whole window, so widgets outside the layer are stepped over. The
    // walk ends on returning to its start, and the step limit bounds it when no widget has the
    // focus.
    for (int guard = 0; guard < 256; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == current) break;
        if ((candidate == this || isAncestorOf(candidate)) && candidate->isVisible() && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Reports success even when no other stop was found; false would let the key travel on as
    // unhandled.
    return true;
}

void BlockingOverlay::layoutPanel() {
    // In a layer 400 wide with a maximum of 480, 360 is available, so the panel is 360 wide and
    // starts at x = 20. Below 40 the result is held at 0 instead of going negative.
    const int available = std::max(0, width() - 2 * kOuterMargin);
    const int panelWidth = std::min(maxPanelWidth_, available);
    QLayout *layout = panel_->layout();
    // Wrapped text grows taller as the panel narrows, so the height has to be worked out from the
    // chosen width.
    int panelHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(panelWidth)
                                                    : layout->totalSizeHint().height();
    panelHeight = std::min(panelHeight, std::max(0, height() - 2 * kOuterMargin));
    panel_->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight);
    // The layer paints the panel's background and shadow itself, so it must repaint whenever the
    // panel moves.
    update();
}

void BlockingOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Clamping keeps the alpha within 0 to 255; an opacity of 0.5 gives 127.5, rounded to 128.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * std::clamp(opacity_, 0.0, 1.0))));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF panel = QRectF(panel_->geometry());
    // A soft shadow: widening translucent outlines, darkest next to the panel.
    for (int spread = kShadowSpread; spread >= 1; spread -= 2) {
        painter.setBrush(QColor(0, 0, 0, 14));
        // The spreads are 10, 8, 6, 4 and 2, and the overlapping layers add up near the panel. The
        // drop shifts each one down: the widest reaches 6 pixels above the panel and 14 below.
        const QRectF layer = panel.adjusted(-spread, -spread + kShadowDrop, spread, spread + kShadowDrop);
        painter.drawRoundedRect(layer, kCornerRadius + spread, kCornerRadius + spread);
    }
    // Drawn last, so that it hides the part of the shadow lying under the panel.
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(panel, kCornerRadius, kCornerRadius);
}

} // namespace zazo
