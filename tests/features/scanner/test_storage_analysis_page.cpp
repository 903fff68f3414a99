/*
 * Drives the storage overview through its widgets: it clicks cards and buttons, then reads back
 * the chart, the cards, the details sheet and the message text. Most tests lay out files in a
 * temporary home and let the page scan them; the overlay test puts in a fake datasource whose
 * gates hold removals and rescans at known points. Files and environment are prepared before
 * PageFixture is built, because its constructor already shows the page. Loading is asynchronous,
 * so tests wait for the expected body before they read figures or open a sheet.
 */
#include "fake_scanner_datasource.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "features/scanner/presentation/widgets/category_card.h"
#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/category_style.h"
#include "widgets/batch_progress_panel.h"
#include "features/scanner/presentation/widgets/ring_chart.h"
#include "features/scanner/presentation/widgets/storage_analysis_section.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "widgets/blocking_overlay.h"
#include "widgets/elided_label.h"
#include "widgets/page_toolbar.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using namespace zazo;

namespace {

// Both constants are 64-bit because the tests multiply them: 3 * kGiB is 3221225472, more than a
// 32-bit int holds.
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

// The overview page on its own container, with df answered by the Mac fixtures.
struct PageFixture {
    // Declaration order matters: members are destroyed in reverse, so the page goes before the
    // container it was given by reference, and the df answers go last.
    test::FakeTools tools;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<StorageAnalysisPage> page;

    // The df answers and the overrides are in place before the page exists, so its first load
    // already uses them. The fixed size keeps the card measurements repeatable.
    explicit PageFixture(std::vector<Override> overrides = {}) {
        test::addMacDf(tools);
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        test::noRetries(*container);
        page = std::make_unique<StorageAnalysisPage>(*container);
        page->resize(1000, 800);
        page->show();
    }

    StorageAnalysisSection *section() const { return page->analysisSection(); }
    // The section swaps whole bodies for loading, message and figures, so identity with the
    // figures body tells that loading has ended with something to draw.
    bool showsFigures() const { return section()->currentBody() == section()->figuresBody(); }
    QStringList labels() const {
        QStringList out;
        for (const RingChart::Section &s : section()->chart()->sections()) out << s.label;
        return out;
    }
    QList<QColor> colors() const {
        QList<QColor> out;
        for (const RingChart::Section &s : section()->chart()->sections()) out << s.color;
        return out;
    }
    // Joins title, share and count in display order, for example "Navegadores | 75.0% | 1 Apps ·
    // 3.0 GB", so that a missing, extra or misplaced card shows up in one comparison.
    QStringList cardTexts() const {
        QStringList out;
        for (CategoryCard *card : section()->cards()->cards())
            out << card->titleLabel()->text() + QStringLiteral(" | ") + card->shareLabel()->text()
                       + QStringLiteral(" | ") + card->countLabel()->text();
        return out;
    }
    // The index counts displayed cards, not categories, and must be in range, so the figures have
    // to be showing first. The sheet may not be visible yet on return; callers wait for that.
    CategoryDetailsSheet *openSheet(int card) const {
        QTest::mouseClick(section()->cards()->cards().at(card), Qt::LeftButton);
        return section()->sheet();
    }
};

// Expected chart colours, one for each category in the rows below: blue for browsers, green for
// development tools and orange for the rest.
const QColor kBlue(0x00, 0x7A, 0xFF);
const QColor kGreen(0x34, 0xC7, 0x59);
const QColor kOrange(0xFF, 0x95, 0x00);

ScannerItemEntity entry(const QString &folder, const QString &name, qint64 size) {
    return {folder + QLatin1Char('/') + name, size, ScannerItemType::directory, name};
}

} // namespace

class TestStorageAnalysisPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chartAndCards_data() {
        QTest::addColumn<QStringList>("files"); // "relative path=size", "link:relative path"
        QTest::addColumn<QList<QColor>>("colors");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("cards");
        // Shares are fractions of the scanned total: 3 GB of 3 + 1 GB is 75.0%.
        QTest::newRow("browser and editor")
            << QStringList{"Library/Caches/com.google.Chrome/data=" + QString::number(3 * kGiB),
                           "Library/Caches/com.microsoft.VSCode/data=" + QString::number(kGiB)}
            << QList<QColor>{kBlue, kGreen} << QStringList{"75.0%", "25.0%"} << "4.0 GB"
            << QStringList{"Navegadores | 75.0% | 1 Apps · 3.0 GB",
                           "Ferramentas de Desenvolvimento | 25.0% | 1 Apps · 1.0 GB"};
        // Categories keep a fixed order whatever their size: browsers come first with 1 MB against
        // 3 MB. A category without applications, here development, gets neither a section nor a
        // card.
        QTest::newRow("browser and other only")
            << QStringList{"Library/Caches/com.spotify.client/data=" + QString::number(3 * kMiB),
                           "Library/Logs/Safari.log=" + QString::number(kMiB)}
            << QList<QColor>{kBlue, kOrange} << QStringList{"25.0%", "75.0%"} << "4.0 MB"
            << QStringList{"Navegadores | 25.0% | 1 Apps · 1.0 MB",
                           "Cache do Usuário / Outros | 75.0% | 1 Apps · 3.0 MB"};
        // The total is zero here, so a share cannot be a plain division. The categories still
        // appear, since each has an application even though it weighs nothing.
        QTest::newRow("empty folders only")
            << QStringList{"dir:Library/Caches/com.google.Chrome", "dir:Library/Logs/CoreSimulator"}
            << QList<QColor>{kBlue, kGreen} << QStringList{"0.0%", "0.0%"} << "0 B"
            << QStringList{"Navegadores | 0.0% | 1 Apps · 0 B",
                           "Ferramentas de Desenvolvimento | 0.0% | 1 Apps · 0 B"};
        // A dangling link counts -1: its category reads 0.0%, its size text keeps the sum.
        QTest::newRow("dangling link beside a gigabyte")
            << QStringList{"Library/Caches/com.google.Chrome/data=" + QString::number(kGiB),
                           "link:Library/Caches/com.spotify.client"}
            << QList<QColor>{kBlue, kOrange} << QStringList{"100.0%", "0.0%"} << "1024.0 MB"
            << QStringList{"Navegadores | 100.0% | 1 Apps · 1.0 GB", "Cache do Usuário / Outros | 0.0% | 1 Apps · -1 B"};
    }
    void chartAndCards() {
        QFETCH(QStringList, files);
        QFETCH(QList<QColor>, colors);
        QFETCH(QStringList, labels);
        QFETCH(QString, total);
        QFETCH(QStringList, cards);
        test::TempHome home;
        // "dir:" and "link:" are cut off by their lengths, 4 and 5. Any other string is split at
        // its first "=", so a path in the table cannot contain that sign. The links point at a
        // name that does not exist, which makes them dangling.
        for (const QString &file : files) {
            if (file.startsWith(QLatin1String("dir:"))) home.mkdir(file.mid(4));
            else if (file.startsWith(QLatin1String("link:")))
                home.symlink(home.path() + QStringLiteral("/nowhere"), file.mid(5));
            else home.writeFile(file.section(QLatin1Char('='), 0, 0), file.section(QLatin1Char('='), 1).toLongLong());
        }
        PageFixture f;
        QTRY_VERIFY(f.showsFigures());
        QCOMPARE(f.page->toolbar()->title(), QStringLiteral("Visão Geral & Armazenamento"));
        QCOMPARE(f.colors(), colors);
        QCOMPARE(f.labels(), labels);
        QCOMPARE(f.section()->chart()->caption(), QStringLiteral("Total Escaneado"));
        // In the dangling row the sum is 1073741824 - 1 = 1073741823 bytes. That is one byte short
        // of a gigabyte, so it is written in megabytes and rounds to 1024.0, while the browser
        // card alone reads 1.0 GB.
        QCOMPARE(f.section()->chart()->figure(), total);
        QCOMPARE(f.cardTexts(), cards);
        // Angles stay finite and within the circle, also with nothing to share out.
        double covered = 0;
        for (const auto &angle : f.section()->chart()->sectionAngles()) {
            // Dividing zero by zero would give NaN, which this check catches in the row of empty
            // folders.
            QVERIFY(std::isfinite(angle.first) && std::isfinite(angle.second));
            QVERIFY(angle.second >= 0);
            covered += angle.second;
        }
        // In the dangling row the browsers hold one byte more than the total, so a share not
        // limited to 1 would sweep slightly past the full circle.
        QVERIFY(covered <= 360.0);
        for (CategoryCard *card : f.section()->cards()->cards()) {
            QVERIFY(card->width() <= CategoryCardGrid::kMaxCellWidth);
            // Cards keep a width to height ratio of 3:2, so one 300 wide is 200 high; two pixels
            // are allowed for rounding.
            QVERIFY(qAbs(card->width() - 1.5 * card->height()) <= 2);
        }
    }

    // Three entries of one application, the sheet's rows, and "Close" that changes nothing.
    void sheetListsApplicationsAndCloses() {
        test::TempHome home;
        // The three VSCode entries, one from each scanned place, add up to 5 MB and stay behind
        // the single Xcode entry of 9 MB. Both applications are development tools, so card 0 is
        // the only card.
        home.writeFile(QStringLiteral("Library/Caches/com.microsoft.VSCode/a"), 3 * kMiB);
        home.writeFile(QStringLiteral("Library/Logs/VSCode/b.log"), kMiB);
        home.writeFile(QStringLiteral("Library/Developer/Xcode/DerivedData/VSCode/c"), kMiB);
        home.writeFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/d"), 9 * kMiB);
        PageFixture f;
        QTRY_VERIFY(f.showsFigures());
        // Puts a selection in another section first, so that the comparison after closing is made
        // on a table with something to lose. The path need not exist.
        f.container->notifier(scannerControllerProvider).toggleSelection(SelectionKey::section(SectionId::userCaches), "/kept");
        const SelectionTable before = f.container->read(scannerControllerProvider);

        CategoryDetailsSheet *sheet = f.openSheet(0);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QVERIFY(sheet->isModal() || sheet->windowModality() == Qt::WindowModal);
        QCOMPARE(sheet->apps().size(), 2);
        QCOMPARE(sheet->apps().at(0).name, QStringLiteral("Xcode")); // largest first
        const QList<ElidedLabel *> files = sheet->findChildren<ElidedLabel *>(QStringLiteral("appFiles"));
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0)->text(), QStringLiteral("1 files"));
        QCOMPARE(files.at(1)->text(), QStringLiteral("3 files"));
        QCOMPARE(sheet->cleanButtons().size(), 2);

        // QPointer turns null once the widget is destroyed, so the wait below proves that the
        // sheet is deleted and not merely hidden. The plain pointer must not be used after that.
        QPointer<CategoryDetailsSheet> guard(sheet);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(f.container->read(scannerControllerProvider), before);
    }

    // "Clean" moves the application's entries into the Trash; the section reloads without it
    // and the sheet closes.
    void cleanMovesEntriesToTrash() {
        test::TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral("Library/Caches/com.google.Chrome/data"), 3 * kMiB);
        home.writeFile(QStringLiteral("Library/Logs/Chrome/debug.log"), kMiB);
        home.writeFile(QStringLiteral("Library/Caches/com.apple.Safari/data"), 2 * kMiB);
        PageFixture f;
        QTRY_VERIFY(f.showsFigures());
        CategoryDetailsSheet *sheet = f.openSheet(0);
        QTRY_VERIFY(sheet && sheet->isVisible());
        // The buttons follow the order of apps(), so this check makes sure that button 0 cleans
        // Chrome: 3 + 1 MB puts it ahead of Safari's 2 MB.
        QCOMPARE(sheet->apps().at(0).name, QStringLiteral("Chrome"));
        QPointer<CategoryDetailsSheet> guard(sheet);
        QTest::mouseClick(sheet->cleanButtons().at(0), Qt::LeftButton);

        QTRY_VERIFY(!guard);
        QDir trash(home.path() + QStringLiteral("/.Trash"));
        // Entries are moved whole under their own names, one from the caches and one from the
        // logs, so both spellings of the application turn up in the Trash.
        QCOMPARE(trash.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Chrome", "com.google.Chrome"}));
        QTRY_VERIFY(f.showsFigures());
        // The figures body may still be showing the old numbers when the sheet goes, so the card
        // text is waited for too. Safari alone is left and takes the whole share.
        QTRY_COMPARE(f.cardTexts(), QStringList{"Navegadores | 100.0% | 1 Apps · 2.0 MB"});
        QCOMPARE(f.container->read(scannerControllerProvider).value(SelectionKey::application(QStringLiteral("Chrome"))), QStringList{});
    }

    // A gated removal of five entries: the overlay over the scrolling content counts, the
    // sheet's "Clean" stays usable, and the section reloads through its circle.
    void overlayWhileCleaning() {
        // The fake is handed plain pointers to both gates, so they are declared before it and
        // before the page, and outlive them.
        test::Gate gate;
        test::Gate scans;
        // The pointer is shared with the container, which lets the test change folders and set
        // gates while the page is using the fake.
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        const QString caches = QStringLiteral("/home/Library/Caches");
        for (int i = 0; i < 5; ++i)
            fake->folders[caches].append(entry(caches, QStringLiteral("com.google.Chrome%1").arg(i), 1000 + i));
        // Five entries of one application: the key is the last segment of each name.
        for (auto &item : fake->folders[caches]) item.name = QStringLiteral("com.google.Chrome");
        // An entry of another category keeps the section from running empty once Chrome is gone,
        // so figures and not the message follow the reload.
        fake->folders[caches].append(entry(caches, QStringLiteral("com.microsoft.VSCode"), 500));
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_VERIFY(f.showsFigures());
        // Set after the first load and before the click; any later and removals could run through
        // before the overlay is looked at.
        fake->gate = &gate;
        CategoryDetailsSheet *sheet = f.openSheet(0);
        QTRY_VERIFY(sheet && sheet->isVisible());
        QTest::mouseClick(sheet->cleanButtons().at(0), Qt::LeftButton);

        BlockingOverlay *overlay = f.section()->overlay();
        QTRY_VERIFY(overlay->isActive());
        QCOMPARE(overlay->parentWidget(), static_cast<QWidget *>(f.page->scrollArea()));
        // The overlay's geometry is relative to the scroll area, so it is shifted by that widget's
        // position before being compared with the toolbar's.
        QVERIFY(!f.page->toolbar()->geometry().intersects(overlay->geometry().translated(overlay->parentWidget()->pos())));
        QCOMPARE(f.section()->progressPanel()->percentLabel()->text(), QStringLiteral("0%"));
        QVERIFY(!f.section()->progressPanel()->countText());
        QCOMPARE(f.section()->progressPanel()->stopButton()->text(), QStringLiteral("Parar"));
        QVERIFY(sheet->isVisible());
        QVERIFY(sheet->cleanButtons().at(0)->isEnabled());
        // Removals run one after another, so opening the gate once finishes only the one now
        // waiting: 1 of 5 is 20%.
        gate.open();
        QTRY_COMPARE(f.section()->progressPanel()->percentLabel()->text(), QStringLiteral("20%"));
        QCOMPARE(f.section()->progressPanel()->bar()->value(), 20);

        // The scan gate has to be set before the last removal ends, because the reload follows at
        // once and would otherwise pass through the loading state unseen. The folder is edited
        // here as well, so that the rescan finds only VSCode.
        fake->scanGate = &scans;
        fake->folders[caches].removeIf([](const ScannerItemEntity &e) { return e.name.contains("Chrome"); });
        for (int i = 0; i < 4; ++i) {
            // Gives the event loop a turn so that the next removal can reach the gate before it is
            // opened again.
            QTest::qWait(1);
            gate.open();
        }
        QTRY_VERIFY(!overlay->isActive());
        QTRY_COMPARE(f.section()->currentBody()->objectName(), QString()); // the loading box has no name
        QVERIFY(f.section()->currentBody()->findChild<QWidget *>(QStringLiteral("progressCircle")));
        scans.open();
        QTRY_VERIFY(f.showsFigures());
        QCOMPARE(f.cardTexts(), QStringList{"Ferramentas de Desenvolvimento | 100.0% | 1 Apps · 500 B"});
        // One recorded call for each Chrome entry; a repeated removal, or one that touched VSCode,
        // would raise the number.
        QCOMPARE(fake->calls.size(), 5);
    }

    void messages_data() {
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing scanned")
            << true
            << "Nenhum dado de cache escaneado no momento.\nSelecione uma categoria na barra lateral para limpar itens.";
        QTest::newRow("HOME unset") << false << "Erro na análise: Exception: HOME environment variable not found";
    }
    void messages() {
        QFETCH(bool, homeSet);
        QFETCH(QString, expected);
        test::TempHome home;
        // The optional creates the override for one row only, yet keeps it alive to the end of the
        // function, so HOME is still unset while the page scans.
        std::optional<test::ScopedEnv> unset;
        if (!homeSet) unset.emplace("HOME", std::nullopt);
        PageFixture f;
        // The empty notice and the error share one text widget. The cast is needed because
        // QTRY_COMPARE wants both sides to have the same type.
        QTRY_COMPARE(f.section()->currentBody(), static_cast<QWidget *>(f.section()->messageText()));
        QCOMPARE(f.section()->messageText()->text(), expected);
    }

    void appColorIndexes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("plain") << "Chrome";
        QTest::newRow("accented") << "Ferramentas de Criação";
        QTest::newRow("long") << QString(5000, QLatin1Char('x'));
        QTest::newRow("derived data") << "MyApp-bqxjzkgfhtdrwmaeyvcusnlpoiek";
    }
    void appColorIndexes() {
        QFETCH(QString, name);
        const int index = appColorIndex(name);
        // The range must hold for the empty and the accented name too. The 5000-character row is
        // long enough to overflow a running integer hash, where a negative value would leave a
        // negative remainder.
        QVERIFY(index >= 0 && index < 18);
        // The same name has to give the same index on each call, or an application would change
        // colour between rebuilds.
        QCOMPARE(appColorIndex(QString(name)), index);
        QVERIFY(appColor(name).isValid());
    }
};

// These tests create widgets, so they need the full QApplication that this macro sets up when Qt
// Widgets is in use.
QTEST_MAIN(TestStorageAnalysisPage)
#include "test_storage_analysis_page.moc"
