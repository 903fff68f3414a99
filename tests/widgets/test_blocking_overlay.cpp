/*
 * Lays a BlockingOverlay over one page of a window and checks that the page is dimmed and cut off
 * from input while the overlay's panel and the rest of the window keep working. Fixture builds the
 * widgets, shows the window and leaves the overlay inactive; each test waits for exposure and then
 * switches the overlay with setActive(). One test looks at geometry and pixels, the other at
 * mouse, keyboard and wheel input, and both end by switching the overlay off again.
 */
#include "widgets/blocking_overlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace zazo;

namespace {
// A window with a page (button, text field, tall scrolling area) beside a free button.
struct Fixture {
    // Held by value, the window owns the page, its controls and the outside button once the
    // layouts have taken them in, so its destructor deletes them.
    QWidget window;
    QWidget *page = new QWidget;
    QPushButton *pageButton = new QPushButton(QStringLiteral("Delete"));
    QLineEdit *field = new QLineEdit;
    QScrollArea *scroll = new QScrollArea;
    QPushButton *outside = new QPushButton(QStringLiteral("Sidebar"));
    BlockingOverlay *overlay;
    QPushButton *panelButton = new QPushButton(QStringLiteral("Inside"));

    Fixture() {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(outside);
        row->addWidget(page, 1);
        auto *column = new QVBoxLayout(page);
        column->addWidget(pageButton);
        column->addWidget(field);
        auto *tall = new QWidget;
        // Far taller than the 500 pixel window, so the scroll bar has a range and a wheel turn
        // that got through would move it.
        tall->setMinimumHeight(2000);
        scroll->setWidget(tall);
        column->addWidget(scroll, 1);
        overlay = new BlockingOverlay(page, 0.5, 400);
        auto *content = new QWidget;
        auto *panelColumn = new QVBoxLayout(content);
        panelColumn->addWidget(new QLabel(QStringLiteral("Processing Items...")));
        panelColumn->addWidget(panelButton);
        overlay->setPanelContent(content);
        window.resize(900, 500);
        window.show();
    }
};
} // namespace

class TestBlockingOverlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coversPageAndCentresPanel() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(!f.overlay->isVisible());
        f.overlay->setActive(true);
        QVERIFY(f.overlay->isVisible());
        QCOMPARE(f.overlay->geometry(), f.page->rect());

        const QRect panel = f.overlay->panel()->geometry();
        QVERIFY(panel.width() <= 400);
        QVERIFY(panel.height() > 0);
        // One pixel of slack covers integer rounding. A 400 wide panel in a 700 wide overlay
        // starts at 150 and ends at 549, so QRect::center() gives 349 while half the width is 350.
        QVERIFY(qAbs(panel.center().x() - f.overlay->width() / 2) <= 1);
        QVERIFY(qAbs(panel.center().y() - f.overlay->height() / 2) <= 1);

        // Black at half opacity over the page, the window colour inside the panel.
        const QImage image = f.overlay->grab().toImage();
        const QColor scrim = image.pixelColor(5, 5);
        QCOMPARE(scrim.red(), scrim.green());
        QVERIFY(scrim.lightness() < f.page->palette().color(QPalette::Window).lightness());
        QCOMPARE(image.pixelColor(panel.center().x(), panel.top() + 4), f.page->palette().color(QPalette::Window));

        // A narrow page gives a narrower panel; it follows the page's size.
        f.window.resize(360, 500);
        // The new size travels from the window through its layout to the page and on to the
        // overlay, so the result is polled.
        QTRY_COMPARE(f.overlay->geometry(), f.page->rect());
        QTRY_VERIFY(f.overlay->panel()->width() < 360);
        QVERIFY(f.overlay->panel()->geometry().left() > 0);

        f.overlay->setActive(false);
        QVERIFY(!f.overlay->isVisible());
    }

    // Clicks, wheel turns and keys never reach what the overlay covers; the panel's own
    // controls and everything outside the covered page still work.
    void coveredWidgetsTakeNoInput() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QSignalSpy pageClicks(f.pageButton, &QPushButton::clicked);
        QSignalSpy panelClicks(f.panelButton, &QPushButton::clicked);
        QSignalSpy outsideClicks(f.outside, &QPushButton::clicked);
        f.pageButton->setFocus();
        // Without this check, the one after activation would also pass if the button had never had
        // the focus.
        QVERIFY(f.pageButton->hasFocus());

        f.overlay->setActive(true);
        QVERIFY(!f.pageButton->hasFocus());

        const QPoint onButton = f.pageButton->mapTo(&f.window, f.pageButton->rect().center());
        QTest::mouseClick(&f.window, Qt::LeftButton, {}, onButton);
        // QTest hands this click, and the keys below, to the covered widget itself. Lying on top
        // of the page is therefore not enough: the overlay must also keep events addressed to its
        // widgets from taking effect.
        QTest::mouseClick(f.pageButton, Qt::LeftButton);
        QTest::keyClick(f.pageButton, Qt::Key_Space);
        QTest::keyClick(f.pageButton, Qt::Key_Return);
        QTest::keyClicks(f.field, QStringLiteral("abc"));
        QCOMPARE(pageClicks.count(), 0);
        QCOMPARE(f.field->text(), QString());

        // Tab from the panel stays inside the panel.
        f.panelButton->setFocus();
        QTest::keyClick(f.panelButton, Qt::Key_Tab);
        QVERIFY(!f.pageButton->hasFocus() && !f.field->hasFocus());

        const QPoint onScroll = f.scroll->viewport()->mapTo(&f.window, f.scroll->viewport()->rect().center());
        // An angle of -240 is two wheel notches of 120 downwards. The direction matters: the bar
        // starts at 0, so an upward turn would leave it at 0 even if the event got through.
        QWheelEvent wheel(onScroll, f.window.mapToGlobal(onScroll), {}, QPoint(0, -240), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.scroll->viewport(), &wheel);
        QCOMPARE(f.scroll->verticalScrollBar()->value(), 0);

        QTest::mouseClick(f.panelButton, Qt::LeftButton);
        QCOMPARE(panelClicks.count(), 1);
        QTest::mouseClick(f.outside, Qt::LeftButton);
        QCOMPARE(outsideClicks.count(), 1);

        f.overlay->setActive(false);
        // The same input works again, which shows that the overlay caused the zero counts above. A
        // count of exactly 1 also shows that blocked clicks were dropped and not replayed.
        QTest::mouseClick(f.pageButton, Qt::LeftButton);
        QTest::keyClicks(f.field, QStringLiteral("abc"));
        QCOMPARE(pageClicks.count(), 1);
        QCOMPARE(f.field->text(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestBlockingOverlay)
#include "test_blocking_overlay.moc"
