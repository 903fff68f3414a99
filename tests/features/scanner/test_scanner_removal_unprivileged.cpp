// Removals that the system refuses for one entry. Root moves anything whatever the modes, so
// this executable gives up root for the user nobody before anything else, and fails rather
// than pass vacuously when it cannot. It runs on its own: privileges never come back.
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/file_list_widget.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "features/scanner/presentation/widgets/storage_analysis_section.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/nobody.h"
#include "support/temp_home.h"
#include "widgets/failure_line.h"
#include "widgets/page_toolbar.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;
using namespace zazo::test;

namespace {

// Three entries under HOME (first is the largest) and a Trash; the entry at `lockedIndex` is a
// folder the code under test may not move: moving a folder to another parent rewrites its ".."
// entry, which needs write permission on the folder itself.
struct ThreeEntries {
    TempHome home;
    QString locked;
    QString problem; // why the lock could not be set up; empty when it holds

    ThreeEntries(const QStringList &folders, int lockedIndex) {
        home.mkdir(QStringLiteral(".Trash"));
        for (int i = 0; i < folders.size(); ++i) {
            const QString folder = home.writeFile(folders.at(i) + QStringLiteral("/data"), 10 * (3 - i)).chopped(5);
            if (i == lockedIndex) locked = folder;
        }
        const QByteArray native = QFile::encodeName(locked);
        if (::chmod(native.constData(), 0555) != 0) problem = QStringLiteral("chmod failed");
        else if (::access(native.constData(), W_OK) == 0) problem = QStringLiteral("the folder is still writable");
    }
    ~ThreeEntries() { unlock(); }
    void unlock() const { ::chmod(QFile::encodeName(locked).constData(), 0755); } // lets TempHome clean up

    QStringList trashNames() const {
        return QDir(home.path() + QStringLiteral("/.Trash")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

class TestScannerRemovalUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(becomeNobody(), "could not drop privileges to nobody"); }

    // Three entries ticked, one refused: the two others go to the Trash, the refused one stays
    // listed and ticked, and the page says how many could not be removed.
    void categoryPageReportsTheRefusedEntry() {
        ThreeEntries entries({QStringLiteral("Library/Caches/first"), QStringLiteral("Library/Caches/locked"),
                              QStringLiteral("Library/Caches/third")},
                             1);
        QVERIFY2(entries.problem.isEmpty(), qPrintable(entries.problem));

        ProviderContainer container;
        noRetries(container);
        ScannerPage page(container, QStringLiteral("User Caches"), ScannerType::cache);
        page.resize(700, 500);
        page.show();
        QTRY_COMPARE(page.fileList()->model()->rowCount(), 3);
        QTest::mouseClick(page.toolbar()->buttonFor(page.selectAllAction()), Qt::LeftButton);
        QTRY_COMPARE(container.read(scannerControllerProvider).value(page.selectionKey()).size(), 3);

        QTest::mouseClick(page.trashButton(), Qt::LeftButton);
        QTRY_COMPARE(page.failureLine()->text(), QStringLiteral("Could not remove 1 of 3 items."));
        QTRY_COMPARE(page.fileList()->model()->rowCount(), 1);
        entries.unlock();
        QVERIFY(page.failureLine()->isVisible());
        QCOMPARE(page.fileList()->model()->item(0).path, entries.locked);
        QCOMPARE(container.read(scannerControllerProvider).value(page.selectionKey()), QStringList{entries.locked});
        QCOMPARE(entries.trashNames(), (QStringList{"first", "third"}));
    }

    // The overview's Clean of an application with three entries, one refused.
    void overviewCleanReportsTheRefusedEntry() {
        ThreeEntries entries({QStringLiteral("Library/Caches/com.google.Chrome"), QStringLiteral("Library/Caches/Chrome"),
                              QStringLiteral("Library/Logs/Chrome")},
                             1);
        QVERIFY2(entries.problem.isEmpty(), qPrintable(entries.problem));

        FakeTools tools;
        addMacDf(tools);
        ProviderContainer container;
        noRetries(container);
        StorageAnalysisPage page(container);
        page.resize(1000, 800);
        page.show();
        StorageAnalysisSection *section = page.analysisSection();
        QTRY_VERIFY(section->currentBody() == section->figuresBody());
        section->openSheet(AppCategory::browser);
        CategoryDetailsSheet *sheet = section->sheet();
        QTRY_VERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->apps().at(0).items.size(), 3);
        QTest::mouseClick(sheet->cleanButtons().at(0), Qt::LeftButton);

        QTRY_COMPARE(section->failureLine()->text(), QStringLiteral("Não foi possível remover 1 de 3 itens."));
        QTRY_VERIFY(section->currentBody() == section->figuresBody());
        entries.unlock();
        QVERIFY(section->failureLine()->isVisible());
        QCOMPARE(entries.trashNames(), (QStringList{"Chrome", "com.google.Chrome"}));
        QVERIFY(QFileInfo::exists(entries.locked));
    }
};

QTEST_MAIN(TestScannerRemovalUnprivileged)
#include "test_scanner_removal_unprivileged.moc"
