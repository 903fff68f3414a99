#pragma once

#include <QAccessibleWidget>

namespace zazo {

class ElidedLabel;
class UsageBar;

// What assistive technology (VoiceOver) is told about the program's own painted widgets,
// which Qt would otherwise describe as anonymous groups. The factory for both is installed
// when the library loads, so every such widget is described from its first query on.

// An ElidedLabel reads as static text: its full text, never the cut one on screen.
class ElidedLabelAccessible final : public QAccessibleWidget {
public:
    explicit ElidedLabelAccessible(ElidedLabel *label);

    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;
};

// A UsageBar reads as a progress bar: the name its owner gave it and the filled share in per
// cent (0 to 100; an overfull disk reads 100).
class UsageBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UsageBarAccessible(UsageBar *bar);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {} // shows a measurement; nobody sets it
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

    // The share in per cent that `fraction` reads as.
    static double percent(double fraction);

private:
    UsageBar *bar() const;
};

} // namespace zazo
