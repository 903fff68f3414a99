#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/pages/home_section.h"

#include "core/app_constants.h"
#include "core/platform_services.h"
#include "core/state/provider_container.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "services/update_service.h"
#include "support/await.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/app_theme.h"
#include "widgets/corvane_icon.h"
#include "widgets/system_colors.h"
#include "widgets/material_icon.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace zazo;

namespace {

// Records every update check the home window asks for.
class RecordingUpdateService : public UpdateService {
public:
    QList<bool> forces;
    QCoro::Task<> checkAndPrompt(QPointer<QWidget> context, bool force) override {
        Q_UNUSED(context);
        forces.append(force);
        co_return;
    }
};

void clickSection(HomePage &home, SectionId id) {
    QListWidget *list = home.sidebar()->sectionList();
    const QRect rect = list->visualItemRect(list->item(sectionIndex(id)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QAction *menuAction(HomePage &home, const QString &menu, const QString &text) {
    for (QAction *top : home.menuBar()->actions())
        if (top->text() == menu)
            for (QAction *action : top->menu()->actions())
                if (action->text() == text) return action;
    return nullptr;
}

// Every widget shown as a window of its own while it is installed on the application.
class WindowShows : public QObject {
public:
    QList<QPointer<QWidget>> windows;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow()) windows.append(widget);
        }
        return false;
    }
};

} // namespace

class TestHomePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        test::addMacDocker(tools_);
        // The version as start-up would have read it from the host.
        platform_.version = QStringLiteral("2.0.1");
        QVERIFY(!test::awaitVoid(AppConstants::loadPackageInfo(platform_)));
        PlatformServices::registerUrlOpener(&platform_);
    }

    void init() {
        updates_ = std::make_shared<RecordingUpdateService>();
        container_ = std::make_unique<ProviderContainer>(
            std::vector<Override>{updateServiceProvider.overrideWithValue(updates_)});
        home_ = std::make_unique<HomePage>(*container_);
        home_->resize(1200, 800);
        home_->show();
        QVERIFY(QTest::qWaitForWindowExposed(home_.get()));
    }

    void cleanup() {
        home_.reset();
        container_.reset();
        platform_.openedUrls.clear();
        platform_.openUrlSucceeds = true;
    }

    void sidebarListsTheSections() {
        // The seven sections keep their places; the developer caches come eighth.
        const QStringList expected{QStringLiteral("Visão Geral & Discos"), QStringLiteral("iOS Runtimes"),
                                   QStringLiteral("Docker"),              QStringLiteral("Downloads"),
                                   QStringLiteral("User Caches"),         QStringLiteral("User Logs"),
                                   QStringLiteral("Xcode DerivedData"),   QStringLiteral("Dev Caches")};
        QListWidget *list = home_->sidebar()->sectionList();
        QStringList labels;
        for (int i = 0; i < list->count(); ++i) labels << list->item(i)->text();
        QCOMPARE(labels, expected);
        QCOMPARE(home_->selectedSection(), SectionId::overview);
        QCOMPARE(list->currentRow(), 0);
        QTRY_COMPARE(home_->findChild<QStackedWidget *>()->count(), 8);
        for (int i = 0; i < 8; ++i) QVERIFY(!list->item(i)->icon().isNull());
        QVERIFY(qobject_cast<DevCachesPage *>(home_->sectionPage(SectionId::devCaches)));

        CorvaneIcon *icon = home_->sidebar()->brandIcon();
        QCOMPARE(icon->iconSize(), 26.0);
        QCOMPARE(icon->label(), QStringLiteral("ZAZO"));
        QCOMPARE(icon->color(), QColor(0xFF, 0x95, 0x00));
    }

    // A live switch to dark (and back) redraws the sidebar's rows in the new text colour: light
    // labels on the dark sidebar, dark ones on the light.
    void sidebarFollowsALiveSwitch() {
        QListWidget *list = home_->sidebar()->sectionList();
        // The lightest and darkest grey of an unselected row's label.
        const auto labelExtremes = [list] {
            const QRect row = list->visualItemRect(list->item(1));
            const QImage image = list->viewport()->grab(row).toImage();
            int lightest = 0, darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = image.width() / 4; x < image.width(); ++x) {
                    const int grey = qGray(image.pixel(x, y));
                    lightest = std::max(lightest, grey);
                    darkest = std::min(darkest, grey);
                }
            return std::pair{lightest, darkest};
        };
        // A switch reaches the sidebar's parent before the sidebar itself.
        QWidget *parent = home_->sidebar()->parentWidget();
        for (const bool dark : {false, true, false}) {
            parent->setPalette(AppTheme::palette(dark));
            if (dark) QTRY_VERIFY2(labelExtremes().first > 200, "no light label on the dark sidebar");
            else QTRY_VERIFY2(labelExtremes().second < 80, "no dark label on the light sidebar");
        }
    }

    // The glyphs are drawn when the row is painted, at the painter's pixel density: on a
    // display of twice the density a glyph is the one drawn there, not a copy enlarged from
    // the density the window first opened on (which blurs after a move between displays).
    void sidebarGlyphsAreSharpAtAnyDensity() {
        QListWidget *list = home_->sidebar()->sectionList();
        const int index = sectionIndex(SectionId::docker);
        QCOMPARE(list->item(index)->icon().name(), QString::number(homeSections()[index].icon, 16));
        const QRect row = list->visualItemRect(list->item(index));
        // Where the delegate puts the glyph: inset 8 + 9 from the left, 18 pixels, centred.
        const QRect glyph(row.left() + 17, row.top() + (row.height() - 18) / 2, 18, 18);
        for (const qreal ratio : {1.0, 2.0}) {
            QImage drawn(list->viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            list->viewport()->render(&drawn, glyph.topLeft(), QRegion(glyph), QWidget::DrawChildren);
            QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(ratio);
            expected.fill(Qt::transparent);
            {
                QPainter painter(&expected);
                MaterialIcon::paint(painter, glyph, homeSections()[index].icon, SystemColors::blue(list->palette()));
            }
            const QRect pixels(glyph.topLeft() * ratio, glyph.size() * ratio);
            QCOMPARE(drawn.copy(pixels), expected.copy(pixels));
        }
    }

    // The pointer over a row that is not selected lays a highlight behind it.
    void sidebarRowsShowTheHover() {
        QListWidget *list = home_->sidebar()->sectionList();
        const QRect row = list->visualItemRect(list->item(2));
        const QPoint inside(row.left() + 12, row.center().y()); // in the highlight, left of the glyph
        const QRgb before = list->viewport()->grab(row).toImage().pixel(inside - row.topLeft());
        QTest::mouseMove(list->viewport(), row.center());
        QTRY_VERIFY(list->viewport()->grab(row).toImage().pixel(inside - row.topLeft()) != before);
        QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(list->viewport()->grab(row).toImage().pixel(inside - row.topLeft()), before);
    }

    // The window's first frame waits only for the page it shows; the others are built right
    // after it, in section order, without anyone asking for them.
    void theOtherPagesAreBuiltAfterTheFirstFrame() {
        HomePage home(*container_);
        auto *stack = home.findChild<QStackedWidget *>();
        QCOMPARE(stack->count(), 1);
        QCOMPARE(home.currentPage(), stack->widget(0));
        home.resize(1200, 800);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_COMPARE(stack->count(), 8);
        for (int i = 0; i < 8; ++i) QCOMPARE(stack->widget(i), home.sectionPage(homeSections()[i].id));
        QVERIFY(qobject_cast<DevCachesPage *>(stack->widget(7)));
    }

    // Building a page shows nothing outside the window: a widget shown before it has a parent
    // is a window of its own, which flashes on screen and takes back the quit that closing
    // the last window asks for.
    void buildingThePagesShowsNoWindowOfItsOwn() {
        WindowShows shows;
        qApp->installEventFilter(&shows);
        HomePage home(*container_);
        home.resize(1200, 800);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_COMPARE(home.findChild<QStackedWidget *>()->count(), 8);
        QTest::qWait(50); // the pages' first states render
        qApp->removeEventFilter(&shows);
        QVERIFY(shows.windows.contains(&home)); // the filter sees windows being shown
        shows.windows.removeAll(&home);
        QStringList strays;
        for (const QPointer<QWidget> &window : shows.windows)
            strays << (window ? QString::fromLatin1(window->metaObject()->className()) : QStringLiteral("(deleted)"));
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QStringLiteral(", "))));
    }

    void choosingASectionShowsItsKeptPage() {
        // Every page is kept; switching only changes which one shows.
        QMap<SectionId, QWidget *> pages;
        for (const HomeSection &section : homeSections()) pages.insert(section.id, home_->sectionPage(section.id));
        QCOMPARE(home_->currentPage(), pages[SectionId::overview]);

        clickSection(*home_, SectionId::userLogs);
        QCOMPARE(home_->selectedSection(), SectionId::userLogs);
        QCOMPARE(home_->currentPage(), pages[SectionId::userLogs]);
        QVERIFY(pages[SectionId::userLogs]->isVisible());
        QVERIFY(!pages[SectionId::overview]->isVisible());

        clickSection(*home_, SectionId::docker);
        QCOMPARE(home_->currentPage(), pages[SectionId::docker]);
        clickSection(*home_, SectionId::userLogs);
        QCOMPARE(home_->currentPage(), pages[SectionId::userLogs]);
        for (const HomeSection &section : homeSections()) QCOMPARE(home_->sectionPage(section.id), pages[section.id]);
        QCOMPARE(home_->sidebar()->sectionList()->currentRow(), sectionIndex(SectionId::userLogs));
        QCOMPARE(home_->sidebar()->selectedSection(), SectionId::userLogs);
    }

    // Each id shows its own page, named as its sidebar entry, and marks that entry.
    void aSectionIsSelectedById_data() {
        QTest::addColumn<SectionId>("id");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("label");
        QTest::newRow("overview") << SectionId::overview << "zazo::StorageAnalysisPage" << "Visão Geral & Discos";
        QTest::newRow("runtimes") << SectionId::runtimes << "zazo::SimulatorRuntimesPage" << "iOS Runtimes";
        QTest::newRow("docker") << SectionId::docker << "zazo::DockerUsagePage" << "Docker";
        QTest::newRow("downloads") << SectionId::downloads << "zazo::DownloadsPage" << "Downloads";
        QTest::newRow("userCaches") << SectionId::userCaches << "zazo::ScannerPage" << "User Caches";
        QTest::newRow("userLogs") << SectionId::userLogs << "zazo::ScannerPage" << "User Logs";
        QTest::newRow("xcode") << SectionId::xcode << "zazo::ScannerPage" << "Xcode DerivedData";
        QTest::newRow("devCaches") << SectionId::devCaches << "zazo::DevCachesPage" << "Dev Caches";
    }
    void aSectionIsSelectedById() {
        QFETCH(SectionId, id);
        QFETCH(QString, pageClass);
        QFETCH(QString, label);
        home_->selectSection(id);
        QCOMPARE(home_->selectedSection(), id);
        QWidget *page = home_->currentPage();
        QCOMPARE(page, home_->sectionPage(id));
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QCOMPARE(page->accessibleName(), label);
        QListWidget *list = home_->sidebar()->sectionList();
        QCOMPARE(list->currentItem()->text(), label);
    }

    void sidebarHidesAtNarrowWidths() {
        HomeSidebar *sidebar = home_->sidebar();
        QCOMPARE(sidebar->width(), HomeSidebar::kMinimumWidth);
        QCOMPARE(sidebar->minimumWidth(), 200);
        QCOMPARE(sidebar->maximumWidth(), 400);

        home_->resize(556, 600);
        QTRY_VERIFY(!sidebar->isVisible());
        QTRY_COMPARE(home_->findChild<QStackedWidget *>()->width(), 556);

        home_->resize(557, 600);
        QTRY_VERIFY(sidebar->isVisible());
        home_->resize(1200, 800);
        QTRY_COMPARE(sidebar->width(), HomeSidebar::kMinimumWidth);
    }

    void menusCarryTheirCommands() {
        QStringList menus;
        for (QAction *top : home_->menuBar()->actions()) menus << top->text();
        QCOMPARE(menus, (QStringList{QStringLiteral("Corvane Zazo"), QStringLiteral("Window")}));
        QVERIFY(menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("About Corvane Zazo")));
        QVERIFY(menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("Verificar atualizações...")));
        QAction *quit = menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("Quit Corvane Zazo"));
        QVERIFY(quit);
        QCOMPARE(quit->menuRole(), QAction::QuitRole);
        // Quit stands in its own group, after a separator.
        const QList<QAction *> appActions = home_->menuBar()->actions().first()->menu()->actions();
        QVERIFY(appActions.at(appActions.indexOf(quit) - 1)->isSeparator());
        QVERIFY(menuAction(*home_, QStringLiteral("Window"), QStringLiteral("Minimize")));
        QVERIFY(menuAction(*home_, QStringLiteral("Window"), QStringLiteral("Zoom")));
        QAction *close = menuAction(*home_, QStringLiteral("Window"), QStringLiteral("Close"));
        QVERIFY(close);
        QCOMPARE(close->shortcuts(), QKeySequence::keyBindings(QKeySequence::Close));
    }

    // Cmd+W (Ctrl+W here) closes the window, and the About dialog when that is in front.
    void closeKeyClosesTheFrontWindow() {
        QVERIFY(QKeySequence::keyBindings(QKeySequence::Close).contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
        home_->showAboutDialog();
        QPointer<AboutDialog> about = home_->aboutDialog();
        about->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), about.data());
        QTest::keyClick(about, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!about);
        QVERIFY(home_->isVisible());

        home_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(home_.get()));
        QTest::keyClick(home_.get(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!home_->isVisible());
    }

    void menuAndSidebarOpenTheSameAboutDialog() {
        menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("About Corvane Zazo"))->trigger();
        QPointer<AboutDialog> fromMenu = home_->aboutDialog();
        QVERIFY(fromMenu);
        QVERIFY(fromMenu->isVisible());
        QCOMPARE(fromMenu->versionLabel()->text(), QStringLiteral("Version 2.0.1"));
        const QStringList texts = [&] {
            QStringList out;
            for (QLabel *label : fromMenu->findChildren<QLabel *>()) out << label->text();
            return out;
        }();
        QVERIFY(texts.contains(QStringLiteral("A simple and powerful disk cleaning utility for macOS.")));
        QVERIFY(texts.contains(AppConstants::authorCredit));
        QCOMPARE(fromMenu->findChild<CorvaneIcon *>()->iconSize(), 88.0);

        QTest::mouseClick(fromMenu->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!fromMenu); // closed and gone

        QListWidget *aboutEntry = home_->sidebar()->aboutEntry();
        QCOMPARE(aboutEntry->item(0)->text(), QStringLiteral("About"));
        QTest::mouseClick(aboutEntry->viewport(), Qt::LeftButton, {},
                          aboutEntry->visualItemRect(aboutEntry->item(0)).center());
        QPointer<AboutDialog> fromSidebar = home_->aboutDialog();
        QVERIFY(fromSidebar);
        QVERIFY(fromSidebar->isVisible());
        QCOMPARE(fromSidebar->versionLabel()->text(), QStringLiteral("Version 2.0.1"));

        // Asking again while it is open brings the same dialog forward, not a second one.
        home_->aboutAction()->trigger();
        QCOMPARE(home_->aboutDialog(), fromSidebar.data());
        QCOMPARE(home_->findChildren<AboutDialog *>().size(), 1);
    }

    // The About window blocks nothing: the main window, its menu bar and Quit take clicks
    // while it is up.
    void aboutBlocksNothing() {
        home_->showAboutDialog();
        QPointer<AboutDialog> about = home_->aboutDialog();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowModality(), Qt::NonModal);
        QVERIFY(!QGuiApplication::modalWindow());

        // A click through the window system, which drops input to a window a modal one blocks.
        QListWidget *list = home_->sidebar()->sectionList();
        const QRect row = list->visualItemRect(list->item(sectionIndex(SectionId::docker)));
        QTest::mouseClick(home_->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(home_.get(), row.center()));
        QTRY_COMPARE(home_->selectedSection(), SectionId::docker);
        QVERIFY(about->isVisible());

        // Quit, through the menu bar, the same way.
        QAction *quit = menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("Quit Corvane Zazo"));
        quit->disconnect(qApp); // counted here instead of ending the test run
        QSignalSpy quits(quit, &QAction::triggered);
        QMenuBar *bar = home_->menuBar();
        QAction *appMenu = bar->actions().first();
        QTest::mouseClick(home_->windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(home_.get(), bar->actionGeometry(appMenu).center()));
        QMenu *menu = appMenu->menu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(quit).center());
        QTRY_COMPARE(quits.count(), 1);
        QVERIFY(about->isVisible());
    }

    void profileLinkOpensInTheBrowserAndKeepsTheDialog() {
        home_->showAboutDialog();
        AboutDialog *dialog = home_->aboutDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QLabel *link = dialog->linkLabel();
        QVERIFY(link->text().contains(AppConstants::profileLinkText));
        QVERIFY(link->text().contains(QStringLiteral("underline")));

        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(platform_.openedUrls, QList<QUrl>{QUrl(AppConstants::profileUrl)});
        QVERIFY(dialog->isVisible());

        // A browser that does not open changes nothing the user sees.
        platform_.openUrlSucceeds = false;
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(platform_.openedUrls.size(), 2);
        QVERIFY(dialog->isVisible());
    }

    void updateCheckRunsOnceAfterTheFirstFrame() {
        QTRY_COMPARE(updates_->forces, QList<bool>{false});
        // Later frames do not ask again.
        home_->resize(900, 700);
        home_->repaint();
        clickSection(*home_, SectionId::downloads);
        QTest::qWait(50);
        QCOMPARE(updates_->forces, QList<bool>{false});

        // The menu command asks each time, forced.
        QAction *check = menuAction(*home_, QStringLiteral("Corvane Zazo"), QStringLiteral("Verificar atualizações..."));
        check->trigger();
        check->trigger();
        QCOMPARE(updates_->forces, (QList<bool>{false, true, true}));
    }

    void updateCheckWaitsForTheFirstFrame() {
        // A home window that is never shown never draws, so it never checks.
        auto updates = std::make_shared<RecordingUpdateService>();
        ProviderContainer container({updateServiceProvider.overrideWithValue(updates)});
        HomePage hidden(container);
        QTest::qWait(50);
        QVERIFY(updates->forces.isEmpty());
    }

private:
    // The pages scan this HOME and call these tools, never the machine's own.
    test::TempHome tempHome_;
    test::FakeTools tools_;
    test::FakePlatform platform_;
    std::shared_ptr<RecordingUpdateService> updates_;
    std::unique_ptr<ProviderContainer> container_;
    std::unique_ptr<HomePage> home_;
};

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
