#include "widgets/tone.h"

#include "widgets/system_colors.h"

#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zazo {

Tone Tone::withOpacity(double opacity) const {
    Tone tone = *this;
    tone.opacity_ *= opacity;
    return tone;
}

QColor Tone::resolve(const QPalette &palette) const {
    QColor color;
    switch (role_) {
    case Role::none: return {};
    case Role::text: color = palette.color(QPalette::WindowText); break;
    case Role::accent: color = palette.color(QPalette::Highlight); break;
    case Role::red: color = SystemColors::red(palette); break;
    case Role::orange: color = SystemColors::orange(palette); break;
    case Role::yellow: color = SystemColors::yellow(palette); break;
    case Role::green: color = SystemColors::green(palette); break;
    case Role::blue: color = SystemColors::blue(palette); break;
    case Role::grey: color = SystemColors::grey(palette); break;
    case Role::fixed: color = fixed_; break;
    }
    return opacity_ == 1.0 ? color : SystemColors::withOpacity(color, opacity_);
}

namespace Tones {

namespace {

// Lives as a child of the widget it serves and watches it, and its parent, for palette and
// parent changes. The parent is watched too because a light/dark switch reaches widgets in
// no particular order: a child told first would resolve against its parent's old palette,
// and hears again only when the parent's palette has changed as well.
class ToneFollower : public QObject {
public:
    ToneFollower(QWidget &widget, std::function<void(const QPalette &)> apply)
        : QObject(&widget), widget_(widget), apply_(std::move(apply)) {
        widget.installEventFilter(this);
        watchParent();
    }

    void setApply(std::function<void(const QPalette &)> apply) { apply_ = std::move(apply); }

    // Palette events also come when the inherited palette is what it was (the application's
    // palette set again reaches every widget; applying sets the widget's own palette, which
    // comes straight back here): only a changed palette, or a new `apply`, is applied again.
    void run(bool force) {
        if (running_) return;
        const QPalette inherited = inheritedPalette(widget_);
        if (!force && applied_ && *applied_ == inherited) return;
        running_ = true;
        applied_ = inherited;
        apply_(inherited);
        running_ = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (watched == &widget_ && type == QEvent::ParentChange) watchParent();
        if (type == QEvent::PaletteChange || (watched == &widget_ && type == QEvent::ParentChange)) run(false);
        return false;
    }

private:
    void watchParent() {
        QWidget *parent = widget_.isWindow() ? nullptr : widget_.parentWidget();
        if (parent == parent_) return;
        if (parent_) parent_->removeEventFilter(this);
        parent_ = parent;
        if (parent_) parent_->installEventFilter(this);
    }

    QWidget &widget_;
    QPointer<QWidget> parent_;
    std::function<void(const QPalette &)> apply_;
    std::optional<QPalette> applied_;
    bool running_ = false;
};

} // namespace

QPalette inheritedPalette(const QWidget &widget) {
    if (const QWidget *parent = widget.parentWidget(); parent && !widget.isWindow()) return parent->palette();
    return QApplication::palette(&widget);
}

void follow(QWidget &widget, const char *key, std::function<void(const QPalette &)> apply) {
    const QString name = QStringLiteral("zazoTone:") + QLatin1String(key);
    auto *follower = static_cast<ToneFollower *>(widget.findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    if (follower) {
        follower->setApply(std::move(apply));
    } else {
        follower = new ToneFollower(widget, std::move(apply));
        follower->setObjectName(name);
    }
    follower->run(true);
}

void setColor(QWidget &widget, Tone tone, QPalette::ColorRole role) {
    // One follower per role a widget colours, named after the role.
    static const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QWidget *target = &widget;
    follow(widget, roles.valueToKey(role), [target, tone, role](const QPalette &inherited) {
        const QColor color = tone.isNone() ? inherited.color(role) : tone.resolve(inherited);
        if (target->palette().color(role) == color) return;
        QPalette palette = target->palette();
        palette.setColor(role, color);
        target->setPalette(palette);
    });
}

} // namespace Tones

} // namespace zazo
