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
#include "support/temp_home.h"
#include "widgets/failure_line.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;
using namespace zazo::test;

namespace {

constexpr uid_t kNobody = 65534;

// A folder the code under test may not move: moving a folder to another parent rewrites its
// ".." entry, which needs write permission on the folder itself.
QString lockFolder(const QString &folder) {
    if (::chmod(QFile::encodeName(folder).constData(), 0555) != 0) return QStringLiteral("chmod failed");
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) return QStringLiteral("the folder is still writable");
    return {};
}

// Lets TempHome clean up.
void unlockFolder(const QString &folder) { ::chmod(QFile::encodeName(folder).constData(), 0755); }

QStringList trashNames(const TempHome &home) {
    return QDir(home.path() + QStringLiteral("/.Trash")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestScannerRemovalUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (::geteuid() != 0) return; // already without the power to move anything
        QVERIFY2(::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0,
                 "could not drop privileges to nobody");
        QCOMPARE(::geteuid(), kNobody);
    }

    // Three entries ticked, one refused: the two others go to the Trash, the refused one stays
    // listed and ticked, and the page says how many could not be removed.
    void categoryPageReportsTheRefusedEntry() {
        TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral("Library/Caches/first/data"), 30);
        const QString locked = home.writeFile(QStringLiteral("Library/Caches/locked/data"), 20).chopped(5);
        home.writeFile(QStringLiteral("Library/Caches/third/data"), 10);
        const QString problem = lockFolder(locked);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        ProviderContainer container;
        noRetries(container);
        ScannerPage page(container, QStringLiteral("User Caches"), ScannerType::cache);
        page.resize(700, 500);
        page.show();
        QTRY_COMPARE(page.fileList()->model()->rowCount(), 3);
        QTest::mouseClick(page.toolbar()->buttonFor(page.selectAllAction()), Qt::LeftButton);
        QTRY_COMPARE(container.read(scannerControllerProvider).value(page.title()).size(), 3);

        QTest::mouseClick(page.trashButton(), Qt::LeftButton);
        QTRY_COMPARE(page.failureLine()->text(), QStringLiteral("Could not remove 1 of 3 items."));
        QTRY_COMPARE(page.fileList()->model()->rowCount(), 1);
        unlockFolder(locked);
        QVERIFY(page.failureLine()->isVisible());
        QCOMPARE(page.fileList()->model()->item(0).path, locked);
        QCOMPARE(container.read(scannerControllerProvider).value(page.title()), QStringList{locked});
        QCOMPARE(trashNames(home), (QStringList{"first", "third"}));
    }

    // The overview's Clean of an application with three entries, one refused.
    void overviewCleanReportsTheRefusedEntry() {
        TempHome home;
        home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral("Library/Caches/com.google.Chrome/data"), 30);
        const QString locked = home.writeFile(QStringLiteral("Library/Caches/Chrome/data"), 20).chopped(5);
        home.writeFile(QStringLiteral("Library/Logs/Chrome/debug.log"), 10);
        const QString problem = lockFolder(locked);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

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
        unlockFolder(locked);
        QVERIFY(section->failureLine()->isVisible());
        QCOMPARE(trashNames(home), (QStringList{"Chrome", "com.google.Chrome"}));
        QVERIFY(QFileInfo::exists(locked));
    }
};

QTEST_MAIN(TestScannerRemovalUnprivileged)
#include "test_scanner_removal_unprivileged.moc"
