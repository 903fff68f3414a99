/*
 * Checks what the two widgets expose to assistive technology by querying Qt's accessibility
 * interface for a live widget and comparing its role, name and value. Each test keeps the
 * interface it obtained, changes the widget, then reads again, so a value captured once at
 * creation would fail. The usage bar test runs once per data row, the label test once.
 */
#include "widgets/elided_label.h"
#include "widgets/usage_bar.h"
#include "widgets/widget_accessibility.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace zazo;

// What VoiceOver is told, read back through the same accessibility interface it queries.
class TestWidgetAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A cut label is static text whose name is the whole text, never the cut one on screen.
    void elidedLabelReadsAsStaticText() {
        const QString path = QStringLiteral("/Users/dev/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw");
        ElidedLabel label(path);
        label.setElideMode(Qt::ElideMiddle);
        label.resize(80, label.sizeHint().height());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Guards the name check below: if the path fitted in 80 pixels, cut and whole text would
        // be equal and the check would prove nothing.
        QVERIFY(label.elidedText() != path);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), path);
        QVERIFY(accessible->state().readOnly);
        label.setText(QStringLiteral("Docker"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Docker"));
    }

    // A usage bar is a progress bar with its owner's name and the filled share in per cent.
    void usageBarReadsAsAProgressBar_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("valueText");
        QTest::newRow("empty") << 0.0 << 0.0 << QStringLiteral("0%");
        // The numeric value keeps its fraction while the spoken text is whole: 0.734 gives 73.4
        // and "73%".
        QTest::newRow("part") << 0.734 << 73.4 << QStringLiteral("73%");
        QTest::newRow("full") << 1.0 << 100.0 << QStringLiteral("100%");
        // A share above 1 stops at the maximum: 1.2 reads as 100, not 120.
        QTest::newRow("overfull") << 1.2 << 100.0 << QStringLiteral("100%");
    }
    void usageBarReadsAsAProgressBar() {
        QFETCH(double, fraction);
        QFETCH(double, percent);
        QFETCH(QString, valueText);
        UsageBar bar(0.5, Tone::blue(), Tone::grey(0.2));
        bar.setAccessibleName(QStringLiteral("Em Uso: 50%"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&bar);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::ProgressBar);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Em Uso: 50%"));
        QAccessibleValueInterface *value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 100.0);
        // Every row's fraction differs from the initial 0.5, so the reads below can't pass on the
        // starting value.
        bar.setFraction(fraction);
        // QCOMPARE on doubles is fuzzy, so rounding in a product such as 0.734 * 100 doesn't fail
        // the row.
        QCOMPARE(value->currentValue().toDouble(), percent);
        QCOMPARE(accessible->text(QAccessible::Value), valueText);
    }
};

QTEST_MAIN(TestWidgetAccessibility)
#include "test_widget_accessibility.moc"
