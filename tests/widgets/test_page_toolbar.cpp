/*
 * Checks that PageToolbar keeps its buttons in step with their actions, folds them into a menu
 * when space runs out, lets the page show through and displays a working indicator on request.
 * addAction() returns the QAction that a page keeps, buttonFor() finds the button made for it, and
 * actionBar() gives the QToolBar that holds the buttons. The tests change the action or the
 * toolbar and read the effect from the button, the menu, a grabbed image or the indicator. Each
 * test builds and shows its own toolbar, since visibility and layout are part of what is checked.
 */
#include "widgets/app_theme.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"
#include "widgets/progress_circle.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace zazo;

namespace {
// The toolbar's icons carry their glyph's code as lower-case hex in their name, so 0xE5D5 would
// read "e5d5". Comparing names avoids comparing pixels.
QString glyphName(char16_t glyph) { return QString::number(glyph, 16); }

// Returns what a screen reader would be given. A widget without an interface yields an empty
// string, so the comparison fails instead of crashing. Qt owns the interface, so it is not deleted
// here.
QString accessibleText(QWidget *widget, QAccessible::Text kind) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QString();
}
} // namespace

class TestPageToolbar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppTheme::apply(false); }

    // A page changes its action in place (glyph, tooltip, enabled flag); the button, its
    // accessible texts and a press all follow that one action.
    void actionChangesReachTheButton() {
        PageToolbar toolbar(QStringLiteral("User Caches"));
        toolbar.resize(600, PageToolbar::kHeight);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QCOMPARE(toolbar.title(), QStringLiteral("User Caches"));

        QAction *select = toolbar.addAction(MaterialIcon::checkBoxOutlineBlank, QStringLiteral("Select All"),
                                            QStringLiteral("Select All"));
        QAction *refresh = toolbar.addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("Refresh"));
        QToolButton *button = toolbar.buttonFor(select);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(accessibleText(button, QAccessible::Name), QStringLiteral("Select All"));
        QCOMPARE(accessibleText(button, QAccessible::Description), QStringLiteral("Select All"));
        QCOMPARE(button->icon().name(), glyphName(MaterialIcon::checkBoxOutlineBlank));

        QSignalSpy pressed(select, &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);

        // setGlyph() is given the action and no toolbar, so the new icon can reach the button only
        // through the action.
        PageToolbar::setGlyph(*select, MaterialIcon::checkBox);
        select->setToolTip(QStringLiteral("Deselect All"));
        QCOMPARE(button->icon().name(), glyphName(MaterialIcon::checkBox));
        QCOMPARE(button->toolTip(), QStringLiteral("Deselect All"));
        // The description follows the tooltip, while the name stays the label given to
        // addAction(). Both texts were equal at the start, so only this change tells them apart.
        QCOMPARE(accessibleText(button, QAccessible::Description), QStringLiteral("Deselect All"));
        QCOMPARE(accessibleText(button, QAccessible::Name), QStringLiteral("Select All"));

        select->setEnabled(false);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The count is still 1 from the first click, so the disabled button ignored the second.
        QCOMPARE(pressed.count(), 1);
        QVERIFY(toolbar.buttonFor(refresh)->isEnabled());
    }

    // Too narrow for its buttons, the bar folds them into its extension menu, by label.
    void narrowBarFoldsActionsIntoMenu() {
        PageToolbar toolbar(QStringLiteral("A title long enough to need its room"));
        QAction *first = toolbar.addAction(MaterialIcon::checkBox, QStringLiteral("Select All"), QStringLiteral("tip"));
        QAction *second = toolbar.addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("tip"));
        toolbar.resize(600, PageToolbar::kHeight);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        // QToolBar creates this button itself and gives it this object name; it is not part of
        // Qt's public interface, so the lookup is verified before use.
        auto *extension = toolbar.actionBar()->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension);
        QVERIFY(!extension->isVisible());
        // Its chevron is a glyph of the icon font, not an image file decoded for every bar.
        QCOMPARE(extension->icon().name(), glyphName(MaterialIcon::doubleArrowRight));

        // Leaves room for one button and 4 pixels more, so the second action must move to the menu
        // while the first stays. The width is fixed on the inner bar, which keeps the title out of
        // the sum.
        toolbar.actionBar()->setFixedWidth(toolbar.buttonFor(first)->sizeHint().width() + 4);
        QTRY_VERIFY(extension->isVisible());
        // The menu is filled as the bar lays out (opening it would block in its own loop).
        QMenu *menu = extension->menu();
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(second));
        QVERIFY(!menu->actions().contains(first));
        QCOMPARE(second->text(), QStringLiteral("Refresh"));
    }

    // The bar draws no panel of its own, even under a style that paints tool bars (the Mac's
    // draws a gradient): the page's background shows around its buttons.
    void barShowsThePageBehindIt() {
        // Fills the panel with blue whenever the bar asks its style to draw one, so a panel that
        // is still painted would show at the corners sampled below.
        struct PanelStyle : QProxyStyle {
            void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const override {
                if (element == CE_ToolBar) painter->fillRect(option->rect, Qt::blue);
                else QProxyStyle::drawControl(element, option, painter, widget);
            }
        } panelStyle;
        QWidget page;
        QPalette red = page.palette();
        red.setColor(QPalette::Window, Qt::red);
        page.setPalette(red);
        page.setAutoFillBackground(true);
        auto *toolbar = new PageToolbar(QStringLiteral("Title"), &page);
        toolbar->addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("Refresh"));
        QToolBar *bar = toolbar->actionBar();
        // setStyle() does not take ownership. The style is declared before the page and so
        // outlives the bar, even when a failed check returns before the reset at the end.
        bar->setStyle(&panelStyle);
        page.resize(600, PageToolbar::kHeight);
        toolbar->resize(page.size());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Grabs the page, not the bar alone, so that the background behind the bar is in the
        // image. The corners are read because buttons may cover the middle.
        const QImage image = page.grab(QRect(bar->mapTo(&page, QPoint(0, 0)), bar->size())).toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::red));
        bar->setStyle(nullptr);
    }

    void workingIndicatorFollowsFlag() {
        PageToolbar toolbar(QStringLiteral("Title"));
        toolbar.addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("Refresh"));
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QVERIFY(!toolbar.isWorking());
        QVERIFY(!toolbar.workingIndicator()->isVisible());
        toolbar.setWorking(true);
        // isVisible() is true only if the parents are shown too, which is why the toolbar is shown
        // first.
        QVERIFY(toolbar.workingIndicator()->isVisible());
        QVERIFY(toolbar.workingIndicator()->isSpinning());
        toolbar.setWorking(false);
        QVERIFY(!toolbar.workingIndicator()->isVisible());
        // Hiding is not enough: the animation must stop as well, or it would go on running unseen.
        QVERIFY(!toolbar.workingIndicator()->isSpinning());
    }
};

QTEST_MAIN(TestPageToolbar)
#include "test_page_toolbar.moc"
