#include "widgets/elided_label.h"
#include "widgets/wrapping_bar.h"

#include <QPushButton>
#include <QtTest>

using namespace zazo;

class TestWrappingBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Wide: one row, text at the left, controls at the right. Narrower: the text gets a row of
    // its own and the controls wrap, each always as wide as it asks to be.
    void reflowsWithoutCuttingControls_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<int>("controlRows");
        QTest::newRow("one row, text cut") << 2 << true << 1; // width: both buttons and 60 for the text
        QTest::newRow("controls fit under the text") << 0 << false << 1; // width: both buttons, exactly
        QTest::newRow("one control a row") << 1 << false << 2;           // width: the wider button only
    }
    void reflowsWithoutCuttingControls() {
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        QFETCH(int, controlRows);
        auto *text = new ElidedLabel(QStringLiteral("12 items selected (3.4 GB) and a long tail of words"));
        auto *first = new QPushButton(QStringLiteral("Delete Permanently"));
        auto *second = new QPushButton(QStringLiteral("Move to Trash"));
        WrappingBar bar(text, {first, second}, 10, QMargins(20, 8, 16, 8));
        const int buttons = first->sizeHint().width() + 10 + second->sizeHint().width();
        if (width == 0) width = 36 + buttons;
        if (width == 2) width = 36 + buttons + 10 + 60;
        if (width == 1) width = 36 + std::max(first->sizeHint().width(), second->sizeHint().width()) + 4;
        bar.resize(width, bar.heightForWidth(width));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        QCOMPARE(bar.fitsOneRow(width), oneRow);
        for (QPushButton *button : {first, second}) {
            QCOMPARE(button->width(), button->sizeHint().width());
            QVERIFY(button->geometry().right() <= width - 16);
            QVERIFY(button->geometry().bottom() < bar.height());
        }
        QCOMPARE(second->geometry().right(), width - 16 - 1);
        if (oneRow) {
            QCOMPARE(text->geometry().top() < first->geometry().bottom(), true);
            QVERIFY(text->geometry().right() < first->geometry().left());
            QVERIFY(text->elidedText() != text->text());
        } else {
            QVERIFY(text->geometry().bottom() < first->geometry().top());
        }
        QCOMPARE(first->geometry().top() == second->geometry().top(), controlRows == 1);

        // A hidden control takes no room: the other one fits beside the text again.
        first->hide();
        bar.resize(36 + text->minimumSizeHint().width() + 10 + second->sizeHint().width(), bar.height());
        QTRY_VERIFY(bar.fitsOneRow(bar.width()));
    }
};

QTEST_MAIN(TestWrappingBar)
#include "test_wrapping_bar.moc"
