// The Trash as the pages show it: the overview's row, the confirmation before Finder empties
// it, and the notice a category page gives after moving entries there.
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/selection_key.h"
#include "features/scanner/presentation/widgets/file_list_widget.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "features/trash/data/datasources/trash_datasource_impl.h"
#include "features/trash/presentation/providers/trash_providers.h"
#include "features/trash/presentation/widgets/trash_row_widget.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/temp_home.h"
#include "widgets/alert_dialog.h"
#include "widgets/batch_report_view.h"
#include "widgets/failure_line.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

using namespace zazo;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The command as FakeTools records it. Tests compare it with the full list of osascript calls, so
// a second call fails them just as a wrong argument does.
const QString kEmptyCall = QStringLiteral(
    "osascript [-e] [with timeout of 600 seconds] [-e] [tell application \"Finder\" to empty trash] [-e] [end timeout]");

// A Trash the system does not let the program read; Finder empties it as the real one.
class UnreadableTrash final : public TrashDatasource {
public:
    // Both arguments are ignored. The zeros stand beside readable = false, so they mean unknown
    // figures and must not be shown as an empty Trash.
    QCoro::Task<TrashContents> measure(QStringList, CancellationToken) override {
        co_return TrashContents{false, 0, 0};
    }
    // Passing this on to the real source lets the osascript call reach the fake tools, where the
    // test can see it.
    QCoro::Task<TrashEmptyResult> empty() override { return real_.empty(); }

private:
    TrashDatasourceImpl real_;
};

// The overview and the User Caches page on one container, df and osascript faked.
struct Pages {
    // The order of these members matters: they are destroyed from the last to the first, so both
    // pages go before the container they were built on, and the container goes before the tools.
    test::FakeTools tools;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<StorageAnalysisPage> overview;
    std::unique_ptr<ScannerPage> caches;

    // The fakes are in place and retries are off before the overview is built. Tests create their
    // TempHome and its files before this object, because the page measures the Trash on its own
    // once it exists. A non-empty osascriptError makes the emptying call fail with that text.
    explicit Pages(const QString &osascriptError = {}, std::vector<Override> overrides = {}) {
        test::addMacDf(tools);
        test::addMacOsascriptEmptyingTrash(tools, osascriptError);
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        test::noRetries(*container);
        overview = std::make_unique<StorageAnalysisPage>(*container);
        overview->resize(1000, 800);
        overview->show();
    }

    TrashRowWidget *row() const { return overview->findChild<TrashRowWidget *>(); }
    // Joins the title and the size, leaving the size out when its label is hidden. An empty Trash
    // therefore reads "Lixeira vazia | ", with nothing after the separator, and one comparison
    // covers both text and visibility.
    QString rowText() const {
        const QString size = row()->sizeLabel()->isVisibleTo(row()) ? row()->sizeLabel()->text() : QString();
        return row()->titleLabel()->text() + QStringLiteral(" | ") + size;
    }
    bool offersEmpty() const { return row()->emptyButton()->isVisibleTo(row()); }
    // Null when the given page has no such dialog, which is how tests wait for one to open or
    // close. Searching under one page also tells whose dialog it is.
    AlertDialog *alert(QWidget *on) const { return on->findChild<AlertDialog *>(QStringLiteral("emptyTrashAlert")); }
    // Needs an open dialog, so callers wait for alert() first.
    QString alertText(QWidget *on, const char *part) const {
        return alert(on)->findChild<QLabel *>(QLatin1String(part))->text();
    }
    QStringList osascriptCalls() const { return tools.calls().filter(QStringLiteral("osascript")); }
    // Matches the plain text of the recorded call, brackets included, so other uses of df are not
    // counted.
    int dfCalls() const { return int(tools.calls().filter(QStringLiteral("df [-h] [/]")).size()); }

    // Uses the same container as the overview, so a change made on this page can reach the
    // overview's row. Calling it again replaces the earlier page.
    ScannerPage *openCaches() {
        caches = std::make_unique<ScannerPage>(*container, QStringLiteral("User Caches"), ScannerType::cache);
        caches->resize(700, 500);
        caches->show();
        return caches.get();
    }
};

} // namespace

class TestTrashPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Its own row, right under the main disk card and above the devices list.
    void rowSitsBetweenTheDiskCards() {
        test::TempHome home;
        Pages p;
        QLayout *column = p.row()->parentWidget()->layout();
        QVERIFY(column);
        const int at = column->indexOf(p.row());
        // The cast checks the type of the widget just before the row; the next line checks that it
        // is the main disk card and not some other card.
        QVERIFY(qobject_cast<CardFrame *>(column->itemAt(at - 1)->widget()));
        QCOMPARE(column->itemAt(at - 1)->widget()->objectName(), QStringLiteral("mainDiskCard"));
        QVERIFY(column->itemAt(at + 1)->widget()->inherits("zazo::DiskDevicesListWidget"));
    }

    void rowStates_data() {
        QTest::addColumn<QStringList>("files"); // "relative path=size"
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button");
        // Two top-level items of 600 and 200 MiB; the size shown is their sum, 800.0 MB, counted
        // in units of 1024 * 1024 bytes.
        QTest::newRow("800 MiB") << QStringList{".Trash/video.mov=" + QString::number(600 * kMiB),
                                                ".Trash/Build/obj.o=" + QString::number(200 * kMiB)}
                                 << "Lixeira | 800.0 MB" << true;
        QTest::newRow("empty") << QStringList{".Trash/.DS_Store=6148"} << "Lixeira vazia | " << false;
        QTest::newRow("no Trash folder") << QStringList{} << "Lixeira vazia | " << false;
    }
    void rowStates() {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(bool, button);
        test::TempHome home;
        // Splits each entry at the equals sign: ".Trash/.DS_Store=6148" writes a file of 6148
        // bytes at ".Trash/.DS_Store".
        for (const QString &file : files) home.writeFile(file.section('=', 0, 0), file.section('=', 1).toLongLong());
        Pages p;
        // Measuring is asynchronous, so the text is polled. Once it matches, the row has its final
        // state and the checks below can be made at once.
        QTRY_COMPARE(p.rowText(), text);
        QCOMPARE(p.offersEmpty(), button);
        if (button) QCOMPARE(p.row()->emptyButton()->text(), QStringLiteral("Esvaziar Lixeira"));
        // What is shown is what the accessibility tree reads.
        QCOMPARE(p.row()->titleLabel()->accessibleName(), p.row()->titleLabel()->text());
        QCOMPARE(p.row()->sizeLabel()->accessibleName(), p.row()->sizeLabel()->text());
        // Showing the row must only measure; Finder is not called until the user confirms.
        QVERIFY(p.osascriptCalls().isEmpty());
    }

    // Cancelling (or Return, which the safe button takes) calls nothing; confirming runs the
    // Finder call once, and the Trash and the disk figures are measured again.
    void emptyingFromTheRow() {
        test::TempHome home;
        home.writeFile(QStringLiteral(".Trash/video.mov"), 3 * kMiB);
        home.writeFile(QStringLiteral(".Trash/notes.txt"), 1 * kMiB);
        Pages p;
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira | 4.0 MB"));

        QTest::mouseClick(p.row()->emptyButton(), Qt::LeftButton);
        QTRY_VERIFY(p.alert(p.overview.get()));
        QCOMPARE(p.alertText(p.overview.get(), "alertTitle"), QStringLiteral("Esvaziar a Lixeira?"));
        QCOMPARE(p.alertText(p.overview.get(), "alertMessage"),
                 QStringLiteral("Os 2 itens (4.0 MB) serão apagados permanentemente. Não pode ser desfeito."));
        QCOMPARE(p.alert(p.overview.get())->confirmButton()->text(), QStringLiteral("Esvaziar Lixeira"));
        // The key goes to the dialog itself without focusing a button first, so this tests what
        // Return does by default.
        QTest::keyClick(p.alert(p.overview.get()), Qt::Key_Return);
        QTRY_VERIFY(!p.alert(p.overview.get()));
        // A call that should not happen cannot be waited for, so a wrongly started one gets 50 ms
        // to show up in the record.
        QTest::qWait(50);
        QVERIFY(p.osascriptCalls().isEmpty());

        // The overview has already asked for disk figures while loading, so only a rise above this
        // count proves a new measurement.
        const int dfBefore = p.dfCalls();
        QTest::mouseClick(p.row()->emptyButton(), Qt::LeftButton);
        QTRY_VERIFY(p.alert(p.overview.get()));
        QTest::mouseClick(p.alert(p.overview.get())->confirmButton(), Qt::LeftButton);
        // The fake osascript empties the Trash in the temporary home, and the row can say so only
        // after measuring it again.
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira vazia | "));
        // The list covers the whole test, so this also confirms that the cancelled dialog added no
        // call.
        QCOMPARE(p.osascriptCalls(), QStringList{kEmptyCall});
        // The disk figures are refreshed independently of the row's text, so they may come later
        // and are polled too.
        QTRY_VERIFY(p.dfCalls() > dfBefore);
        QVERIFY(!p.row()->failureLine()->isVisibleTo(p.row()));
    }

    // Finder's refusals, in the overview's language, under the row; the Trash stays.
    void emptyingFailuresShowOnTheRow_data() {
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-1743") << "36:70: execution error: Not authorized to send Apple events to Finder. (-1743)\n"
                               << "Permita que o Corvane Zazo controle o Finder em Ajustes do Sistema > Privacidade "
                                  "e Segurança > Automação.";
        QTest::newRow("-1712") << "36:70: execution error: Finder got an error: AppleEvent timed out. (-1712)\n"
                               << "O Finder ainda está esvaziando a Lixeira.";
        QTest::newRow("other") << "36:70: execution error: Finder got an error: Can’t get trash. (-1728)\n"
                               << "36:70: execution error: Finder got an error: Can’t get trash. (-1728)";
    }
    void emptyingFailuresShowOnTheRow() {
        QFETCH(QString, stderrText);
        QFETCH(QString, shown);
        test::TempHome home;
        home.writeFile(QStringLiteral(".Trash/video.mov"), 3 * kMiB);
        Pages p(stderrText);
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira | 3.0 MB"));
        QTest::mouseClick(p.row()->emptyButton(), Qt::LeftButton);
        QTRY_VERIFY(p.alert(p.overview.get()));
        QTest::mouseClick(p.alert(p.overview.get())->confirmButton(), Qt::LeftButton);
        // The failure line is filled only after the call has returned, so waiting for it makes the
        // call count below final.
        QTRY_COMPARE(p.row()->failureLine()->text(), shown);
        QVERIFY(p.row()->failureLine()->isVisibleTo(p.row()));
        QCOMPARE(p.osascriptCalls().size(), 1);
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira | 3.0 MB")); // measured again: nothing went
        // The message must survive the new measurement; a row that cleared it on refresh would
        // hide why nothing was emptied.
        QCOMPARE(p.row()->failureLine()->text(), shown);
    }

    // An unreadable Trash: the refusal, the button kept, and a confirmation without figures.
    void unreadableTrashStillEmpties() {
        test::TempHome home;
        // The override has to be given when the container is made, before the overview first reads
        // the data source.
        Pages p({}, {trashDatasourceProvider.overrideWithValue(std::make_shared<UnreadableTrash>())});
        // The text ends with the bare separator because the size label is hidden: no "0" may be
        // shown for a Trash that could not be read.
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira: sem permissão para ler. Permita em Ajustes do Sistema > "
                                                 "Privacidade e Segurança > Acesso Total ao Disco. | "));
        QVERIFY(p.offersEmpty());
        QTest::mouseClick(p.row()->emptyButton(), Qt::LeftButton);
        QTRY_VERIFY(p.alert(p.overview.get()));
        QCOMPARE(p.alertText(p.overview.get(), "alertMessage"),
                 QStringLiteral("Tudo o que está na Lixeira será apagado permanentemente. Não pode ser desfeito."));
        QTest::mouseClick(p.alert(p.overview.get())->confirmButton(), Qt::LeftButton);
        // The row reads the same before and after emptying here, since the Trash stays unreadable,
        // so the recorded call is the thing to wait for.
        QTRY_COMPARE(p.osascriptCalls(), QStringList{kEmptyCall});
    }

    // Two User Caches entries to the Trash: the page tells how much went there, the overview's
    // row grows by it, and the notice's own button empties the Trash in English.
    void categoryPageNoticeAndRowGrow() {
        test::TempHome home;
        home.writeFile(QStringLiteral(".Trash/old.zip"), 1 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/com.apple.Safari/data"), 2 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/Chrome/a/b"), 3 * kMiB);
        // Never selected, so it must stay out of the figures: with it the notice would say 10.0 MB
        // instead of 2 + 3 = 5.0 MB.
        home.writeFile(QStringLiteral("Library/Caches/kept"), 5 * kMiB);
        Pages p;
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira | 1.0 MB"));
        ScannerPage *page = p.openCaches();
        // One row for each direct entry of Library/Caches, however deep its files lie. The list
        // must be loaded before paths in it are selected.
        QTRY_COMPARE(page->fileList()->model()->rowCount(), 3);
        const QString caches = home.path() + QStringLiteral("/Library/Caches/");
        // The selection is set through the controller, by section and full path, and the page's
        // buttons follow from that state.
        p.container->notifier(scannerControllerProvider)
            .selectAll(SelectionKey::section(SectionId::userCaches),
                       {caches + QStringLiteral("com.apple.Safari"), caches + QStringLiteral("Chrome")});
        QTRY_VERIFY(page->trashButton()->isVisible());
        QVERIFY(!page->report()->trashNotice()->isVisibleTo(page));
        QTest::mouseClick(page->trashButton(), Qt::LeftButton);

        QTRY_COMPARE(page->report()->trashNotice()->text(),
                     QStringLiteral("Moved to the Trash: 5.0 MB. The space comes back when the Trash is emptied."));
        QVERIFY(page->report()->trashNotice()->isVisibleTo(page));
        QCOMPARE(page->report()->emptyTrashButton()->text(), QStringLiteral("Empty Trash"));
        // The old 1 MB plus the 5 MB just moved. The overview measures again although the move was
        // started on the other page.
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira | 6.0 MB"));

        QTest::mouseClick(page->report()->emptyTrashButton(), Qt::LeftButton);
        // The dialog must belong to the page whose button was clicked, not to the overview.
        QTRY_VERIFY(p.alert(page));
        QCOMPARE(p.alertText(page, "alertTitle"), QStringLiteral("Empty the Trash?"));
        // The three items are old.zip, com.apple.Safari and Chrome: the dialog describes
        // everything in the Trash, not just what this page moved.
        QCOMPARE(p.alertText(page, "alertMessage"),
                 QStringLiteral("All 3 items (6.0 MB) will be deleted permanently. This cannot be undone."));
        QVERIFY(p.osascriptCalls().isEmpty());
        QTest::mouseClick(p.alert(page)->confirmButton(), Qt::LeftButton);
        // A successful emptying takes the notice away, since its promise of space to come back no
        // longer applies.
        QTRY_VERIFY(!page->report()->trashNotice()->isVisibleTo(page));
        QCOMPARE(p.osascriptCalls(), QStringList{kEmptyCall});
        QTRY_COMPARE(p.rowText(), QStringLiteral("Lixeira vazia | "));
    }

    // A permanent deletion moves nothing to the Trash: no notice.
    void deletionGivesNoNotice() {
        test::TempHome home;
        home.writeFile(QStringLiteral("Library/Caches/Chrome/a"), 3 * kMiB);
        Pages p;
        ScannerPage *page = p.openCaches();
        QTRY_COMPARE(page->fileList()->model()->rowCount(), 1);
        p.container->notifier(scannerControllerProvider)
            .selectAll(SelectionKey::section(SectionId::userCaches), {home.path() + QStringLiteral("/Library/Caches/Chrome")});
        QTRY_VERIFY(page->deleteButton()->isVisible());
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        // The row goes only once the deletion has taken effect, so the missing notice is checked
        // after the work and not before it.
        QTRY_COMPARE(page->fileList()->model()->rowCount(), 0);
        QVERIFY(page->report()->trashNotice()->text().isEmpty());
        // With no notice and no failures to tell, the whole report stays hidden, not just its
        // Trash part.
        QVERIFY(!page->report()->isVisibleTo(page));
    }
};

QTEST_MAIN(TestTrashPages)
#include "test_trash_pages.moc"
