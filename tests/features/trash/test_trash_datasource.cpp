/*
 * Runs the real TrashDatasourceImpl against throwaway home folders and a scripted osascript, so
 * its results can be checked without Finder. The measuring tests write files into a TempHome,
 * await measure() and compare item count, byte total and readability. The emptying tests put an
 * osascript with a chosen exit code and error text into FakeTools, await empty(), and then check
 * the result's kind, its texts and the command recorded. Fixtures are made before the source is
 * used and are local to each test, so no test depends on another's state.
 */
#include "features/trash/data/datasources/trash_datasource_impl.h"
#include "features/trash/domain/entities/trash_empty_result.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QtTest>

#include <unistd.h>

using namespace zazo;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// What osascript writes when Finder's Apple event fails, as on a Mac.
const QString kRefused =
    QStringLiteral("36:70: execution error: Not authorized to send Apple events to Finder. (-1743)\n");
const QString kTimedOut = QStringLiteral("36:70: execution error: Finder got an error: AppleEvent timed out. (-1712)\n");
// The line breaks at both ends are part of the case: the expected message in the table has
// neither, so the text must come back trimmed.
const QString kOther = QStringLiteral("\n36:70: execution error: Finder got an error: Can’t get trash. (-1728)\n");

} // namespace

class TestTrashDatasource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Top-level entries are the items (Finder's .DS_Store is not one); the size is everything
    // inside, links not followed.
    void measuresHomeTrash() {
        test::TempHome home;
        home.writeFile(QStringLiteral(".Trash/video.mov"), 500 * kMiB);
        // Build holds two files at different depths, yet counts as one item; its 200 and 100 MiB
        // both go into the size.
        home.writeFile(QStringLiteral(".Trash/Build/a/b/object.o"), 200 * kMiB);
        home.writeFile(QStringLiteral(".Trash/Build/c"), 100 * kMiB);
        home.writeFile(QStringLiteral(".Trash/.DS_Store"), 0);
        home.writeFile(QStringLiteral("outside/huge"), 900 * kMiB);
        home.symlink(home.path() + QStringLiteral("/outside"), QStringLiteral(".Trash/link"));
        TrashDatasourceImpl source;
        // The first argument lists other volumes and the second is the cancellation token; with
        // both empty, just the home Trash is measured.
        const auto measured = test::await(source.measure({}, {}));
        QVERIFY(measured.value);
        QCOMPARE(measured.value->readable, true);
        // The three are video.mov, Build and link: the link counts as an item. Bytes are 500 + 200
        // + 100 = 800 MiB, and would be 1700 if the link were followed.
        QCOMPARE(measured.value->items, 3);
        QCOMPARE(measured.value->bytes, 800 * kMiB); // the link's target is not counted
    }

    void missingOrEmptyTrashIsEmpty_data() {
        QTest::addColumn<bool>("makeTrash");
        QTest::newRow("no ~/.Trash") << false;
        QTest::newRow("empty ~/.Trash") << true;
    }
    void missingOrEmptyTrashIsEmpty() {
        QFETCH(bool, makeTrash);
        test::TempHome home;
        // The file has 6148 bytes, so the Trash must be judged empty even though the folder is
        // not.
        if (makeTrash) home.writeFile(QStringLiteral(".Trash/.DS_Store"), 6148);
        TrashDatasourceImpl source;
        const auto measured = test::await(source.measure({}, {}));
        // A missing folder has to give a value, not an error; that is what separates this case
        // from a missing HOME.
        QVERIFY(measured.value);
        QVERIFY(measured.value->isEmpty());
    }

    // Another volume's own Trash counts where it exists; volumes without one add nothing.
    void addsOtherVolumesTrash() {
        test::TempHome home;
        home.writeFile(QStringLiteral(".Trash/a"), 3 * kMiB);
        // A volume keeps one Trash folder per user, named by the numeric user id, so the path must
        // be built from the id this process runs as.
        const QString uid = QString::number(::geteuid());
        home.writeFile(QStringLiteral("Volumes/External/.Trashes/") + uid + QStringLiteral("/b"), 5 * kMiB);
        home.writeFile(QStringLiteral("Volumes/External/.Trashes/99999/other user"), 7 * kMiB);
        home.mkdir(QStringLiteral("Volumes/Bare"));
        TrashDatasourceImpl source;
        const auto measured = test::await(source.measure(
            {home.path() + QStringLiteral("/Volumes/External"), home.path() + QStringLiteral("/Volumes/Bare")}, {}));
        QVERIFY(measured.value);
        // Only a and b count: 3 + 5 = 8 MiB. Reading the folder of user 99999 as well would give 3
        // items and 15 MiB.
        QCOMPARE(measured.value->items, 2);
        QCOMPARE(measured.value->bytes, 8 * kMiB);
    }

    void withoutHomeMeasureFails() {
        test::ScopedEnv noHome("HOME", std::nullopt);
        TrashDatasourceImpl source;
        QVERIFY(test::await(source.measure({}, {})).error);
    }

    // Exactly Finder's empty command, inside Finder's own 600-second limit.
    void emptyAsksFinder() {
        test::FakeTools tools;
        tools.add(QStringLiteral("osascript"), {});
        TrashDatasourceImpl source;
        QCOMPARE(*test::await(source.empty()).value, (TrashEmptyResult{TrashEmptyResult::Kind::emptied, {}}));
        // The recorder puts each argument in brackets, which shows where one ends and the next
        // begins. Comparing the whole list also proves there was a single call.
        QCOMPARE(tools.calls(), QStringList{QStringLiteral(
                                    "osascript [-e] [with timeout of 600 seconds] [-e] [tell application \"Finder\" "
                                    "to empty trash] [-e] [end timeout]")});
    }

    void emptyFailures_data() {
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("portuguese");
        QTest::newRow("Automation refused")
            << kRefused << int(TrashEmptyResult::Kind::automationRefused)
            << "Allow Corvane Zazo to control Finder in System Settings > Privacy & Security > Automation."
            << "Permita que o Corvane Zazo controle o Finder em Ajustes do Sistema > Privacidade e Segurança > "
               "Automação.";
        // A second error number with the same meaning for the user, so it must give the same kind
        // and text as -1743.
        QTest::newRow("refused without asking")
            << "0:1: execution error: Not authorized to send Apple events to Finder. (-1744)\n"
            << int(TrashEmptyResult::Kind::automationRefused)
            << "Allow Corvane Zazo to control Finder in System Settings > Privacy & Security > Automation."
            << "Permita que o Corvane Zazo controle o Finder em Ajustes do Sistema > Privacidade e Segurança > "
               "Automação.";
        QTest::newRow("Finder timed out") << kTimedOut << int(TrashEmptyResult::Kind::finderStillEmptying)
                                          << "Finder is still emptying the Trash."
                                          << "O Finder ainda está esvaziando a Lixeira.";
        // An error without its own wording keeps osascript's message, so both languages expect the
        // same text.
        QTest::newRow("another error")
            << kOther << int(TrashEmptyResult::Kind::failed)
            << "36:70: execution error: Finder got an error: Can’t get trash. (-1728)"
            << "36:70: execution error: Finder got an error: Can’t get trash. (-1728)";
        // A number that only starts like a known one is not that one.
        QTest::newRow("-17430") << "0:1: execution error: Finder got an error. (-17430)\n"
                                << int(TrashEmptyResult::Kind::failed)
                                << "0:1: execution error: Finder got an error. (-17430)"
                                << "0:1: execution error: Finder got an error. (-17430)";
    }
    void emptyFailures() {
        QFETCH(QString, stderrText);
        QFETCH(int, kind);
        QFETCH(QString, english);
        QFETCH(QString, portuguese);
        test::FakeTools tools;
        // Exit code 1 makes the call a failure; the error text alone then decides which kind is
        // reported.
        tools.add(QStringLiteral("osascript"), {}, 1, stderrText);
        TrashDatasourceImpl source;
        const TrashEmptyResult result = *test::await(source.empty()).value;
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.text(PageLanguage::english), english);
        QCOMPARE(result.text(PageLanguage::portuguese), portuguese);
        // A failed call is not repeated, whatever its kind.
        QCOMPARE(tools.calls().size(), 1);
    }

    void missingOsascriptIsAFailure() {
        // No osascript is added here, so the command cannot start. That still has to arrive as a
        // value of kind failed with a text to show, not as an error of the task.
        test::FakeTools tools;
        TrashDatasourceImpl source;
        const TrashEmptyResult result = *test::await(source.empty()).value;
        QCOMPARE(result.kind, TrashEmptyResult::Kind::failed);
        QVERIFY(!result.text(PageLanguage::english).isEmpty());
    }
};

QTEST_MAIN(TestTrashDatasource)
#include "test_trash_datasource.moc"
