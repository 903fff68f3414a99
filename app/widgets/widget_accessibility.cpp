/*
 * Answers assistive technology's queries about the two painted widgets. The factory matches the
 * class name Qt passes in and wraps the widget in an adapter. The adapters hold no copy of the
 * text or fraction but read the widget at each query, so an answer reflects its present state.
 */
#include "widgets/widget_accessibility.h"

#include "widgets/elided_label.h"
#include "widgets/usage_bar.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace zazo {

ElidedLabelAccessible::ElidedLabelAccessible(ElidedLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString ElidedLabelAccessible::text(QAccessible::Text which) const {
    if (which != QAccessible::Name) return QAccessibleWidget::text(which);
    const QString name = widget()->accessibleName();
    return name.isEmpty() ? static_cast<const ElidedLabel *>(widget())->text() : name;
}

QAccessible::State ElidedLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

UsageBarAccessible::UsageBarAccessible(UsageBar *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

UsageBar *UsageBarAccessible::bar() const { return static_cast<UsageBar *>(widget()); }

// Qt reaches the value interface through this call. The cast comes before the conversion to void*,
// since the second base lies at another address than the object.
void *UsageBarAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

double UsageBarAccessible::percent(double fraction) {
    // clamp() would let NaN through; infinity reads 0 here, not 100.
    if (!std::isfinite(fraction)) return 0.0;
    return std::clamp(fraction, 0.0, 1.0) * 100.0;
}

QVariant UsageBarAccessible::currentValue() const { return percent(bar()->fraction()); }

QString UsageBarAccessible::text(QAccessible::Text which) const {
    // 0.426 reads "43%", while currentValue() gives 42.6.
    if (which == QAccessible::Value) return QString::number(qRound(percent(bar()->fraction()))) + QLatin1Char('%');
    return QAccessibleWidget::text(which);
}

namespace {
QAccessibleInterface *describe(const QString &className, QObject *object) {
    if (className == QLatin1String("zazo::ElidedLabel")) return new ElidedLabelAccessible(static_cast<ElidedLabel *>(object));
    if (className == QLatin1String("zazo::UsageBar")) return new UsageBarAccessible(static_cast<UsageBar *>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

void installFactory() { QAccessible::installFactory(describe); }
} // namespace

Q_CONSTRUCTOR_FUNCTION(installFactory)

} // namespace zazo
