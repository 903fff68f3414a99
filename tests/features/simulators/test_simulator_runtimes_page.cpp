/*
 * Drives SimulatorRuntimesPage with mouse clicks and key presses and checks its texts, colours,
 * selection, polling and deletion runs. The page sits on a ProviderContainer whose datasource
 * usually talks to a scripted xcrun; one test puts an in-memory fake in its place. What the page
 * shows flows from the script's JSON through the providers into the rows and the summary card,
 * while commands flow back as xcrun calls that the tests read from a log. The fake tool has to be
 * in place before the page is built, and its state has to be rewritten before a blocked delete is
 * released, so that the reload after a run finds the new list.
 */
#include "fake_simulator_datasource.h"
#include "features/simulators/data/datasources/simulator_runtime_datasource_impl.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_runtime_actions.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "features/simulators/presentation/widgets/simulator_runtimes_summary_card.h"
#include "support/shown_text.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/quick_waits.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/badge.h"
#include "widgets/blocking_overlay.h"
#include "widgets/elided_label.h"
#include "widgets/page_toolbar.h"
#include "widgets/system_colors.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include "widgets/batch_progress_panel.h"
#include "widgets/elided_label.h"
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zazo;
using namespace zazo::test;

namespace {

// One runtime as a test describes it. The platform is only the last part of the identifier, for
// json() puts "com.apple.platform." in front, and the state is passed on exactly as written so
// that tests can vary its letter case.
struct Runtime {
    QString id;
    QString version;
    QString build;
    QString platform;
    QString state;
    qint64 size;
};

// Builds the object that the list command prints, keyed by identifier: kTv becomes "TV17":
// {"identifier": "TV17", "version": "17.2", ...}. Nothing is escaped, so field values must hold no
// quotes or backslashes. An empty list gives {}.
QString json(const QList<Runtime> &runtimes) {
    QStringList members;
    // The first arg() call fills %1 to %5 in a single pass, with the id landing in the key, the
    // identifier and the mount path. The second fills the lowest marker left, %6, with the byte
    // count.
    for (const Runtime &r : runtimes)
        members << QStringLiteral("\"%1\": {\"identifier\": \"%1\", \"version\": \"%2\", \"build\": \"%3\", "
                                  "\"platformIdentifier\": \"com.apple.platform.%4\", \"state\": \"%5\", "
                                  "\"sizeBytes\": %6, \"mountPath\": \"/Library/Developer/CoreSimulator/Volumes/%1\"}")
                       .arg(r.id, r.version, r.build, r.platform, r.state)
                       .arg(r.size);
    return QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The three sizes are the source of the GB texts expected below, which divide by 1024³: 7287271817
// bytes read as 6.79 GB, 3287916544 as 3.06 GB, and the three together, 14339576201 bytes, as
// 13.35 GB. Changing a size here means changing those texts too.
const Runtime kIos17{QStringLiteral("IOS17"), QStringLiteral("17.0"), QStringLiteral("21A328"), QStringLiteral("iphonesimulator"),
                     QStringLiteral("Ready"), 7287271817};
const Runtime kWatch{QStringLiteral("WATCH10"), QStringLiteral("10.0"), QStringLiteral("21R355"), QStringLiteral("watchsimulator"),
                     QStringLiteral("Ready"), 3764387840};
const Runtime kTv{QStringLiteral("TV17"), QStringLiteral("17.2"), QStringLiteral("21K365"), QStringLiteral("appletvsimulator"),
                  QStringLiteral("Ready"), 3287916544};

// An xcrun whose listing prints a state file the test rewrites between calls, and whose
// deletes wait while a hold file exists.
class StatefulXcrun {
public:
    // The script picks its branch by $3, because the calls have the form "simctl runtime list" and
    // "simctl runtime delete <id>". Both paths are written into its text, so they must be set
    // first, and the state file must exist before a page asks for a list. The closing "exit 0"
    // makes every call count as a success, whatever the command before it returned.
    explicit StatefulXcrun(const QString &state) {
        statePath_ = tools.dir() + QStringLiteral("/state.json");
        holdPath_ = tools.dir() + QStringLiteral("/hold");
        setState(state);
        // A slow listing sleeps before it reads the state file, so it reports the state as it
        // stands at the end of the sleep. A delete looks for the hold file every 20 ms and never
        // touches the state file: a runtime leaves the list only when the test calls setState().
        tools.addScript(QStringLiteral("xcrun"),
                        QStringLiteral("case \"$3\" in\n"
                                       "list) %1 /bin/cat '%2' ;;\n"
                                       "delete) while [ -e '%3' ]; do /bin/sleep 0.02; done ;;\n"
                                       "esac\nexit 0")
                            .arg(QStringLiteral("[ -e '%1.slow' ] && /bin/sleep 0.3;").arg(statePath_), statePath_,
                                 holdPath_));
    }

    void setState(const QString &state) const { write(statePath_, state); }
    // Only the existence of the file counts, so it is left empty. Deletes already waiting end soon
    // after releaseDeletes() removes it.
    void holdDeletes() const { write(holdPath_, {}); }
    void releaseDeletes() const { QFile::remove(holdPath_); }
    // Stays in force for the life of the fixture, since nothing removes the marker file.
    void slowListing() const { write(statePath_ + QStringLiteral(".slow"), {}); }

    // The call log writes each argument in brackets, as in "xcrun [simctl] [runtime] [delete]
    // [TV17]", so filtering on "[list]" matches a whole argument and not part of a path or an id.
    int listCalls() const { return int(tools.calls().filter(QStringLiteral("[list]")).size()); }
    QStringList deleteCalls() const { return tools.calls().filter(QStringLiteral("[delete]")); }

    FakeTools tools;

private:
    // QVERIFY leaves only this helper when the file can't be opened: the test is marked as failed,
    // but its body runs on. The QFile destructor closes the file, so the text is on disk by the
    // time a caller starts the next step.
    static void write(const QString &path, const QString &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString statePath_;
    QString holdPath_;
};

QList<SimulatorRuntimeRow *> rows(const QWidget &page) { return page.findChildren<SimulatorRuntimeRow *>(QStringLiteral("runtimeRow")); }

// Returns null when no row has this id. Callers should look a row up again after a change of state
// instead of keeping the pointer, as the page may have replaced it.
SimulatorRuntimeRow *row(const QWidget &page, const QString &id) {
    for (SimulatorRuntimeRow *r : rows(page))
        if (r->runtime().identifier == id) return r;
    return nullptr;
}

// Goes from the action to the button that the toolbar shows for it, so that a test presses what a
// user would press instead of triggering the action directly.
QToolButton *toolButton(const QWidget &page, const QString &actionName) {
    return page.findChild<PageToolbar *>()->buttonFor(page.findChild<QAction *>(actionName));
}

QAction *action(const QWidget &page, const QString &name) { return page.findChild<QAction *>(name); }

// The row must be on the page, as the result of row() is used unchecked. The button itself is
// verified, because rows that are being deleted or are bundled have none.
void clickRowButton(const QWidget &page, const QString &id) {
    auto *button = row(page, id)->findChild<QPushButton *>(QStringLiteral("rowRemoveButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks at a point of the window, as a person would: whatever is on top there gets it.
void clickAt(QWidget &window, QWidget *target) {
    // QTest::mouseClick on a widget hands the event straight to that widget even when another one
    // covers it. Sending it to the window handle makes Qt find the topmost widget at the point,
    // which is what shows whether the overlay really blocks clicks. The window must already be
    // shown, or it has no handle.
    const QPoint inWindow = target->mapTo(&window, target->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
}

// Puts a page on screen over a StatefulXcrun with shortened waits and no retries. Loading is
// asynchronous, so a test has to wait for its rows with QTRY_COMPARE before it touches them.
struct PageFixture {
    explicit PageFixture(const QString &state, std::vector<Override> overrides = {})
        : xcrun(state), container(withQuickWaits(std::move(overrides))) {
        // Comes before the page is created, so that no listing the page asks for can run under the
        // normal retry schedule and add calls that the tests would count.
        noRetries(container);
        page = std::make_unique<SimulatorRuntimesPage>(container);
        page->resize(900, 700);
        page->show();
    }
    // Static because it runs in the constructor's initializer list, before the container exists.
    // The quick waits are appended after the overrides that the test passed in.
    static std::vector<Override> withQuickWaits(std::vector<Override> overrides) {
        overrides.push_back(quickWaitsOverride());
        return overrides;
    }
    // The order of these members matters. They are built from top to bottom, so the fake xcrun
    // exists before the container, and destroyed in reverse, so the page goes first while the
    // container it uses is still alive.
    StatefulXcrun xcrun;
    ProviderContainer container;
    std::unique_ptr<SimulatorRuntimesPage> page;
};

} // namespace

// Each slot is a test, and a slot with a twin ending in _data runs once for each row of that
// twin's table. Tests build their own page and fake tool, so the only thing carried from one to
// the next is the application theme.
class TestSimulatorRuntimesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test and every data row. Going back to the light theme here
    // keeps a test that failed while the dark one was on from upsetting the colours checked by the
    // next.
    void init() { AppTheme::apply(false); }

    // From a row, one runtime; from the summary card, the selection. Cancelling runs nothing.
    void confirmationTexts_data() {
        QTest::addColumn<bool>("fromSummary");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("size");
        QTest::newRow("one from its row") << false << "Remover iOS 17.0 (21A328)?" << "6.79 GB";
        // iOS and tvOS are the two ticked: 7287271817 + 3287916544 = 10575188361 bytes, or 9.85
        // GB.
        QTest::newRow("two selected") << true << "Remover 2 Runtimes Selecionados?" << "9.85 GB";
    }
    void confirmationTexts() {
        QFETCH(bool, fromSummary);
        QFETCH(QString, title);
        QFETCH(QString, size);
        PageFixture f(json({kIos17, kWatch, kTv}));
        QTRY_COMPARE(rows(*f.page).size(), 3);
        if (fromSummary) {
            QTest::mouseClick(row(*f.page, kIos17.id)->checkBox(), Qt::LeftButton);
            // The row is looked up again on each try and may be missing for a moment, hence the
            // null check before isSelected(). Waiting here also makes sure that the first tick has
            // arrived before the second is made.
            QTRY_VERIFY(row(*f.page, kIos17.id) && row(*f.page, kIos17.id)->isSelected());
            QTest::mouseClick(row(*f.page, kTv.id)->checkBox(), Qt::LeftButton);
            QTRY_VERIFY(row(*f.page, kTv.id) && row(*f.page, kTv.id)->isSelected());
            auto *card = f.page->findChild<SimulatorRuntimesSummaryCard *>();
            QCOMPARE(card->removeButton()->text(), QStringLiteral("Remover (2) - ") + size);
            QCOMPARE(shownText(*card, QStringLiteral("summarySubtitle")),
                     QStringLiteral("Espaço total ocupado: 13.35 GB • Selecionado: ") + size);
            QTest::mouseClick(card->removeButton(), Qt::LeftButton);
        } else {
            clickRowButton(*f.page, kIos17.id);
        }
        AlertDialog *alert = f.page->confirmation();
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(shownText(*alert, QStringLiteral("alertTitle")), title);
        QCOMPARE(shownText(*alert, QStringLiteral("alertMessage")),
                 QStringLiteral("Esta ação executará o comando \"xcrun simctl runtime delete\" para liberar ") + size
                     + QStringLiteral(" de espaço em disco. Deseja continuar?"));
        QCOMPARE(alert->cancelButton()->text(), QStringLiteral("Cancelar"));

        QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        // Nothing signals that a command was not run, so the test leaves 100 ms for a wrongly
        // started delete to reach the log.
        QTest::qWait(100);
        QVERIFY(f.xcrun.deleteCalls().isEmpty());
        QVERIFY(!f.container.read(simulatorDeleteProgressProvider).isRunning);
        QVERIFY(!f.page->isPolling()); // nothing is being deleted
    }

    void runCoversThePage() {
        PageFixture f(json({kIos17, kWatch, kTv}));
        QTRY_COMPARE(rows(*f.page).size(), 3);
        // Taken after the first load, so that the comparison at the end proves that the run itself
        // caused a reload.
        const int listsBefore = f.xcrun.listCalls();
        f.container.notifier(selectedSimulatorRuntimesProvider).selectAll({kIos17.id, kTv.id});
        // The card has no remove button until it has caught up with the selection, so the click
        // below must wait for it to appear.
        QTRY_VERIFY(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton());
        // Keeps the first delete from ending, which freezes the run at its first runtime while the
        // panel, the overlay and the blocked input are checked.
        f.xcrun.holdDeletes();
        QTest::mouseClick(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton(), Qt::LeftButton);
        QTest::mouseClick(f.page->confirmation()->confirmButton(), Qt::LeftButton);

        auto *panel = f.page->findChild<BatchProgressPanel *>();
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->countText()->text(), QStringLiteral("1 de 2"));
        QCOMPARE(panel->nameLine()->text(), QStringLiteral("tvOS 17.2 (21K365)")); // list order: 17.2 sorts first
        QCOMPARE(panel->titleText()->text(), QStringLiteral("Removendo Runtime do Simulador..."));
        QCOMPARE(panel->bar()->value(), 0); // nothing has ended yet
        QVERIFY(panel->stopButton()->isVisible());
        QCOMPARE(panel->stopButton()->text(), QStringLiteral("Parar"));
        auto *overlay = f.page->findChild<BlockingOverlay *>();
        QVERIFY(overlay->isActive());
        QCOMPARE(overlay->geometry(), f.page->rect()); // the toolbar too
        QCOMPARE(overlay->opacity(), 0.55);
        QVERIFY(overlay->panel()->width() <= 360);
        QVERIFY(!action(*f.page, QStringLiteral("refreshAction"))->isEnabled());
        QVERIFY(!action(*f.page, QStringLiteral("selectAllAction"))->isEnabled());

        // Covered: a click on a row's checkbox or "Remover", and keys sent to the window, reach nothing.
        clickAt(*f.page, row(*f.page, kWatch.id)->checkBox());
        clickAt(*f.page, row(*f.page, kWatch.id)->findChild<QPushButton *>(QStringLiteral("rowRemoveButton")));
        // Gives the covered button the focus on purpose: if the overlay let keys through, Space or
        // Return would press it and open a confirmation.
        row(*f.page, kWatch.id)->findChild<QPushButton *>(QStringLiteral("rowRemoveButton"))->setFocus();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(f.page->windowHandle(), key);
        QTest::qWait(50);
        QVERIFY(!f.page->confirmation() || !f.page->confirmation()->isVisible());
        // Still just the two ids of the run. Had the click on the watch runtime's checkbox got
        // through, WATCH10 would be here as well.
        QCOMPARE(f.container.read(selectedSimulatorRuntimesProvider), (QSet<QString>{kIos17.id, kTv.id}));

        // The panel follows the run, never showing the state before the first runtime.
        QStringList counts{panel->countText()->text()};
        // The new state goes in before the deletes are let go. The other way round, the reload at
        // the end of the run could still read the old list of three.
        f.xcrun.setState(json({kWatch}));
        f.xcrun.releaseDeletes();
        QElapsedTimer clock;
        clock.start();
        // Samples the counter about once per millisecond and keeps each change, so that a brief
        // wrong text between two runtimes is likely to be caught. The time limit ends the loop if
        // the panel never closes, and the check after it then fails.
        while (panel->isVisible() && clock.elapsed() < 50000) {
            if (counts.last() != panel->countText()->text()) counts << panel->countText()->text();
            QTest::qWait(1);
        }
        QVERIFY(!panel->isVisible());
        QVERIFY(!counts.contains(QStringLiteral("0 de 2")));
        QCOMPARE(f.xcrun.deleteCalls(), (QStringList{"xcrun [simctl] [runtime] [delete] [TV17]",
                                                     "xcrun [simctl] [runtime] [delete] [IOS17]"}));
        // Both removed ids have left the selection, so a later run can't start with runtimes that
        // are gone.
        QVERIFY(f.container.read(selectedSimulatorRuntimesProvider).isEmpty());
        QTRY_COMPARE(rows(*f.page).size(), 1);
        QVERIFY(f.xcrun.listCalls() > listsBefore);
        QVERIFY(action(*f.page, QStringLiteral("refreshAction"))->isEnabled());
    }

    // The system still tears an image down: its row waits, and the list reloads once per
    // polling period, also while another section is shown, until the tool stops reporting it.
    void deletingRuntimeIsFollowedUntilGone() {
        Runtime deleting = kWatch;
        deleting.state = QStringLiteral("Deleting");
        PageFixture f(json({kIos17, deleting}));
        QTRY_COMPARE(rows(*f.page).size(), 2);
        SimulatorRuntimeRow *waiting = row(*f.page, kWatch.id);
        QVERIFY(!waiting->checkBox()->isEnabled());
        QCOMPARE(waiting->findChild<Badge *>(QStringLiteral("stateBadge"))->text(), QStringLiteral("EXCLUINDO..."));
        QCOMPARE(waiting->findChild<Badge *>(QStringLiteral("waitBadge"))->text(), QStringLiteral("Aguarde..."));
        // With the checkbox disabled and no remove button, a runtime already being torn down can't
        // be sent to a second delete.
        QVERIFY(!waiting->findChild<QPushButton *>(QStringLiteral("rowRemoveButton")));
        QVERIFY(f.page->isPolling());

        QStackedWidget stack; // the home window's way: another section on top, the page alive
        auto *other = new QWidget;
        // The stack becomes the page's parent as soon as the page is added, although the fixture's
        // unique_ptr goes on owning it. That is why the last two lines of this test have to undo
        // it.
        f.page->setParent(nullptr);
        stack.addWidget(f.page.get());
        stack.addWidget(other);
        stack.setCurrentWidget(other);
        stack.show();
        QVERIFY(!f.page->isVisible());

        // Two more reloads, each a polling period after the one before: never sooner, later
        // only when the machine is busy.
        const qint64 period = quickWaits().runtimesPoll.count();
        // Counting starts somewhere inside a polling period, so the first of the two reloads may
        // come at once. Only the gap between the first and the second is sure to last a full
        // period, and so the check asks for one period, not two.
        const int first = f.xcrun.listCalls();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(f.xcrun.listCalls() - first >= 2, 30000);
        QVERIFY2(clock.elapsed() >= period, qPrintable(QString::number(clock.elapsed())));

        f.xcrun.setState(json({kIos17}));
        QTRY_COMPARE_WITH_TIMEOUT(rows(*f.page).size(), 1, 30000);
        QVERIFY(!f.page->isPolling());
        const int settled = f.xcrun.listCalls();
        // Ten periods without another listing show that polling has stopped and isn't merely late.
        QTest::qWait(int(10 * period));
        QCOMPARE(f.xcrun.listCalls(), settled);
        // removeWidget() takes the page out of the layout but leaves the stack as its parent.
        // Without setParent(nullptr) the stack, which is destroyed before the fixture, would
        // delete the page, and the unique_ptr would then delete it again.
        stack.removeWidget(f.page.get()); // the fixture owns the page
        f.page->setParent(nullptr);
    }

    // A listing slower than the polling period still brings the new list: the next reload
    // is counted from a settled list, not from the start of the reload.
    void slowListingStillUpdates() {
        Runtime deleting = kWatch;
        deleting.state = QStringLiteral("Deleting");
        PageFixture f(json({kIos17, deleting}));
        QTRY_COMPARE(rows(*f.page).size(), 2);
        QVERIFY(f.page->isPolling());
        // From now on each listing takes five polling periods, and the next one will find the
        // runtime gone.
        f.xcrun.slowListing();
        f.xcrun.setState(json({kIos17}));
        QTRY_COMPARE_WITH_TIMEOUT(rows(*f.page).size(), 1, 9000);
        QVERIFY(!f.page->isPolling());
        // The first load and one reload. Had polling restarted the listing while it was still
        // asleep, the count would be higher.
        QCOMPARE(f.xcrun.listCalls(), 2); // no listing was thrown away half-way
    }

    // "selected" is the selection before the press, "ticked" says whether the button offers to
    // clear it, "removeButton" is the card's text, empty when there is no button, and "afterPress"
    // is the selection that a press should leave.
    void selectAllFollowsSelectableRuntimes_data() {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("removeButton");
        QTest::addColumn<QStringList>("afterPress");
        QTest::newRow("nothing selected") << QStringList{"Ready", "Ready", "Ready"} << QStringList{} << false << ""
                                          << QStringList{"IOS17", "TV17", "WATCH10"};
        QTest::newRow("all selected") << QStringList{"Ready", "Ready", "Ready"}
                                      << QStringList{"IOS17", "TV17", "WATCH10"} << true
                                      << "Remover (3) - 13.35 GB" << QStringList{};
        // The selection holds three ids and three runtimes can be selected, so the button counts
        // as ticked though one id is unknown. The card adds up only the two it can find:
        // 7287271817 + 3764387840 = 11051659657 bytes, or 10.29 GB.
        QTest::newRow("a stale id counts toward all, not in the button")
            << QStringList{"Ready", "Ready", "Ready"} << QStringList{"IOS17", "WATCH10", "gone"} << true
            << "Remover (2) - 10.29 GB" << QStringList{};
        // With nothing to select and nothing selected, the button still shows as ticked. The three
        // spellings also check that the state is compared without regard to letter case.
        QTest::newRow("every runtime deleting") << QStringList{"Deleting", "deleting", "DELETING"} << QStringList{}
                                                << true << "" << QStringList{};
        QTest::newRow("deleting ones are not selectable") << QStringList{"Ready", "Deleting", "Ready"} << QStringList{}
                                                          << false << "" << QStringList{"IOS17", "TV17"};
    }
    void selectAllFollowsSelectableRuntimes() {
        QFETCH(QStringList, states);
        QFETCH(QStringList, selected);
        QFETCH(bool, ticked);
        QFETCH(QString, removeButton);
        QFETCH(QStringList, afterPress);
        QList<Runtime> runtimes{kIos17, kWatch, kTv};
        // The states are matched by position, so each row of the table lists them in the order
        // iOS, watchOS, tvOS.
        for (int i = 0; i < runtimes.size(); ++i) runtimes[i].state = states.at(i);
        PageFixture f(json(runtimes));
        // Done before the rows have loaded: the selection takes ids without checking them against
        // the list, which is also how the unknown id "gone" gets in.
        f.container.notifier(selectedSimulatorRuntimesProvider).selectAll(selected);
        QTRY_COMPARE(rows(*f.page).size(), 3);

        QAction *selectAll = action(*f.page, QStringLiteral("selectAllAction"));
        QCOMPARE(selectAll->toolTip(), ticked ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Selecionar Todos"));
        QCOMPARE(selectAll->data().toBool(), ticked);
        QPushButton *button = f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton();
        // A card without a button is compared as a null string, which QString treats as equal to
        // the empty text in the table.
        QCOMPARE(button ? button->text() : QString(), removeButton);

        QToolButton *press = toolButton(*f.page, QStringLiteral("selectAllAction"));
        QVERIFY(press);
        QTest::mouseClick(press, Qt::LeftButton);
        // A QSet has no fixed order, so both sides are sorted before they are compared.
        QStringList now = f.container.read(selectedSimulatorRuntimesProvider).values();
        now.sort();
        afterPress.sort();
        if (afterPress.isEmpty() && !ticked) QCOMPARE(now, selected); // nothing to select: unchanged
        else if (!ticked || states.contains(QStringLiteral("Ready"))) QCOMPARE(now, afterPress);
        else QCOMPARE(now, selected); // every runtime deleting: the press changes nothing
    }

    // The badge shows an ordinary state just as the tool wrote it, "ready" staying in lower case,
    // while its colour ignores the case. Both deletion states share one text and turn the row
    // orange.
    void badgesAndRowLooks_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("colour"); // of the badge text: green, orange or text
        QTest::addColumn<QString>("frame");  // blue, orange or divider
        QTest::newRow("Ready") << "Ready" << false << "Ready" << "green" << "divider";
        QTest::newRow("ready as written") << "ready" << false << "ready" << "green" << "divider";
        QTest::newRow("selected") << "Ready" << true << "Ready" << "green" << "blue";
        QTest::newRow("Deleting") << "Deleting" << false << "EXCLUINDO..." << "orange" << "orange";
        QTest::newRow("Deleted") << "Deleted" << false << "EXCLUINDO..." << "orange" << "orange";
        QTest::newRow("other state") << "Unusable" << false << "Unusable" << "text" << "divider";
    }
    void badgesAndRowLooks() {
        QFETCH(QString, state);
        QFETCH(bool, selected);
        QFETCH(QString, badge);
        QFETCH(QString, colour);
        QFETCH(QString, frame);
        Runtime runtime = kIos17;
        runtime.state = state;
        PageFixture f(json({runtime}));
        // Made before the row appears, so the row is drawn as selected from the start.
        if (selected) f.container.notifier(selectedSimulatorRuntimesProvider).toggle(runtime.id);
        QTRY_COMPARE(rows(*f.page).size(), 1);
        SimulatorRuntimeRow *r = rows(*f.page).first();
        const QPalette &p = f.page->palette();
        auto *stateBadge = r->findChild<Badge *>(QStringLiteral("stateBadge"));
        QCOMPARE(stateBadge->text(), badge);
        const Tone expected = colour == QLatin1String("green")    ? Tone::green()
                              : colour == QLatin1String("orange") ? Tone::orange()
                                                                  : Tone::text();
        // Checks the tone that the badge was given, and then the colour its label really paints
        // with. A tone is resolved against a palette, so the two can differ if the label isn't
        // updated.
        QVERIFY(stateBadge->look().text == expected);
        QCOMPARE(stateBadge->findChild<QLabel *>(QStringLiteral("badgeText"))->palette().color(QPalette::WindowText),
                 expected.resolve(p));
        QCOMPARE(bool(stateBadge->spinner()), colour == QLatin1String("orange"));
        const QColor frameColour = frame == QLatin1String("blue")     ? SystemColors::blue(p)
                                   : frame == QLatin1String("orange") ? SystemColors::orange(p)
                                                                      : r->frameColor();
        QCOMPARE(r->frameColor(), frameColour);
        QCOMPARE(r->frameWidth(), selected ? 2.0 : 1.0);
        QCOMPARE(r->findChild<QLabel *>(QStringLiteral("runtimeSize"))->palette().color(QPalette::WindowText),
                 colour == QLatin1String("orange") ? SystemColors::orange(p) : SystemColors::blue(p));
        // Of the looks in the table, only a row that is being deleted carries a graphics effect.
        QCOMPARE(bool(r->graphicsEffect()), colour == QLatin1String("orange"));
        QCOMPARE(shownText(*r, QStringLiteral("runtimeUuid")), QStringLiteral("UUID: IOS17"));
        // The JSON holds no date of last use, hence "Nunca usado". The path is the mountPath that
        // json() builds from the id.
        QCOMPARE(shownText(*r, QStringLiteral("runtimeDetails")),
                 QStringLiteral("Último uso: Nunca usado • Caminho: /Library/Developer/CoreSimulator/Volumes/IOS17"));
    }

    void failingListShowsErrorAndRetries() {
        // Held through a shared_ptr by both the test and the container, so the test can change the
        // answer between the first listing and the retry.
        auto fake = std::make_shared<FakeSimulatorDatasource>();
        fake->listFailure = QStringLiteral("simctl morreu");
        PageFixture f(QStringLiteral("{}"), {simulatorRuntimeDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(shownText(*f.page, QStringLiteral("errorText")),
                     QStringLiteral("Erro ao carregar runtimes do simulador: Exception: simctl morreu"));
        auto *retry = f.page->findChild<QPushButton *>(QStringLiteral("retryButton"));
        QCOMPARE(retry->text(), QStringLiteral("Tentar Novamente"));
        fake->listFailure.clear();
        fake->runtimes = SimulatorRuntimeModel::fromSimctlJson(json({kIos17}));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(rows(*f.page).size(), 1);
        // One call from opening the page and one from the button. With retries off, any further
        // entry would mean that the page had loaded by itself.
        QCOMPARE(fake->calls, (QStringList{"list", "list"}));
    }

    // With Xcode installed, a listing the tool could not produce is an error shown at once
    // (one computation, no retry pending), with what to do when the Command Line Tools are
    // selected. Without Xcode the same answers are the truth of an empty list.
    void listingFailure_data() {
        QTest::addColumn<bool>("xcode");
        QTest::addColumn<QString>("xcrun"); // the fake's body; empty for a hung tool
        QTest::addColumn<QString>("error"); // empty: the empty state
        const QString commandLineTools =
            QStringLiteral("printf 'xcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH\\n' >&2\n"
                           "exit 72");
        const QString lead = QStringLiteral("Erro ao carregar runtimes do simulador: Exception: Falha ao executar xcrun "
                                            "simctl runtime list -j: ");
        QTest::newRow("Command Line Tools selected")
            << true << commandLineTools
            << lead + QStringLiteral("xcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH. "
                                     "Selecione o Xcode com: sudo xcode-select -s /Applications/Xcode.app");
        // The "0.3 s" in this text comes from the 300 ms limit that the test passes to the
        // datasource, so the two must be changed together.
        QTest::newRow("service hung") << true << QString() << lead + QStringLiteral("xcrun não respondeu em 0.3 s");
        // The output starts with a blank line, which must not end up in the message: only "error:
        // service down" is shown.
        QTest::newRow("other failure") << true << QStringLiteral("printf '\\nerror: service down\\n' >&2\nexit 1")
                                       << lead + QStringLiteral("error: service down");
        // Same tool answer as in the first row of the table. Only the absence of Xcode.app turns
        // the error into an empty list.
        QTest::newRow("no Xcode, Command Line Tools only") << false << commandLineTools << QString();
        QTest::newRow("no Xcode, service hung") << false << QString() << QString();
        QTest::newRow("Xcode, nothing installed") << true << QStringLiteral("printf '{}'") << QString();
    }
    void listingFailure() {
        QFETCH(bool, xcode);
        QFETCH(QString, xcrun);
        QFETCH(QString, error);
        FakeTools tools;
        if (xcrun.isEmpty()) tools.addHanging(QStringLiteral("xcrun"));
        else tools.addScript(QStringLiteral("xcrun"), xcrun);
        // Stands in for the applications folder, so the result doesn't depend on whether the
        // machine running the test has Xcode. An empty directory named Xcode.app is enough to
        // count as an installation.
        QTemporaryDir applications;
        if (xcode) QVERIFY(QDir(applications.path()).mkdir(QStringLiteral("Xcode.app")));
        const std::chrono::milliseconds limit(300);
        ProviderContainer container({simulatorRuntimeDatasourceProvider.overrideWithValue(
            std::make_shared<SimulatorRuntimeDatasourceImpl>(limit, limit, applications.path()))});
        // The real retry schedule: a retried failure would stay loading for seconds.
        SimulatorRuntimesPage page(container);
        page.resize(900, 700);
        page.show();

        QTRY_VERIFY(!container.read(simulatorRuntimesProvider).isLoading());
        // Checks the provider before the widgets, so a failure here points to the datasource and
        // not to the page.
        QCOMPARE(container.read(simulatorRuntimesProvider).isError(), !error.isEmpty());
        if (error.isEmpty()) {
            QTRY_COMPARE(shownText(page, QStringLiteral("emptyTitle")),
                         QStringLiteral("Nenhuma imagem de runtime do simulador encontrada."));
        } else {
            QTRY_COMPARE(shownText(page, QStringLiteral("errorText")), error);
            QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("retryButton"))->text(),
                     QStringLiteral("Tentar Novamente"));
        }
        QTest::qWait(300); // past the first retry's delay
        // A single logged call proves that neither the hung tool nor the failing one was started a
        // second time.
        QCOMPARE(tools.calls().size(), 1);
    }

    // An image bundled with Xcode cannot be removed: no "Remover", no tick, left out of
    // select-all, but counted with the others.
    void bundledRuntimeIsNotSelectable() {
        // Written out by hand because json() has no "deletable" or "kind" fields, and these are
        // what set the bundled image apart.
        const QString list = QStringLiteral(
            "{\"TV17\": {\"build\": \"21K365\", \"deletable\": true, \"identifier\": \"TV17\", \"kind\": \"Disk Image\", "
            "\"platformIdentifier\": \"com.apple.platform.appletvsimulator\", \"sizeBytes\": 3287916544, "
            "\"state\": \"Ready\", \"version\": \"17.2\"}, "
            "\"IOS17\": {\"build\": \"21A328\", \"deletable\": false, \"identifier\": \"IOS17\", "
            "\"kind\": \"Bundled with Xcode\", \"platformIdentifier\": \"com.apple.platform.iphonesimulator\", "
            "\"sizeBytes\": 7287271817, \"state\": \"Ready\", \"version\": \"17.0\"}}");
        PageFixture f(list);
        QTRY_COMPARE(rows(*f.page).size(), 2);
        SimulatorRuntimeRow *bundled = row(*f.page, QStringLiteral("IOS17"));
        QVERIFY(!bundled->checkBox()->isEnabled());
        QVERIFY(!bundled->findChild<QPushButton *>(QStringLiteral("rowRemoveButton")));
        QCOMPARE(shownText(*bundled, QStringLiteral("bundledText")), QStringLiteral("Incluído no Xcode"));
        QVERIFY(row(*f.page, QStringLiteral("TV17"))->findChild<QPushButton *>(QStringLiteral("rowRemoveButton")));
        // The bundled image counts in the totals: two runtimes and 9.85 GB, although only the 3.06
        // GB of tvOS can be freed.
        QCOMPARE(shownText(*f.page, QStringLiteral("summaryTitle")), QStringLiteral("2 Runtimes Instalados"));
        QCOMPARE(shownText(*f.page, QStringLiteral("summarySubtitle")), QStringLiteral("Espaço total ocupado: 9.85 GB"));

        QTest::mouseClick(toolButton(*f.page, QStringLiteral("selectAllAction")), Qt::LeftButton);
        QTRY_COMPARE(f.container.read(selectedSimulatorRuntimesProvider), QSet<QString>{QStringLiteral("TV17")});
        // One runtime can be selected and it is, so the button already offers to clear. The
        // bundled image doesn't keep "all" from being reached.
        QTRY_COMPARE(action(*f.page, QStringLiteral("selectAllAction"))->toolTip(), QStringLiteral("Desmarcar Todos"));
        QTRY_VERIFY(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton());
        QCOMPARE(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton()->text(),
                 QStringLiteral("Remover (1) - 3.06 GB"));
        // The event goes straight to the checkbox, but a disabled widget ignores it, and the
        // selection must still be TV17 alone after the short wait.
        QTest::mouseClick(row(*f.page, QStringLiteral("IOS17"))->checkBox(), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(f.container.read(selectedSimulatorRuntimesProvider), QSet<QString>{QStringLiteral("TV17")});
    }

    // A run whose second delete fails says so under the summary card, through the run's own
    // reload, until the user reloads.
    void failedRemovalIsShownUntilRefresh() {
        // Uses its own script instead of PageFixture, because here the delete of IOS17 has to
        // fail. The listing never changes, so both runtimes stay on the page even though the
        // delete of TV17 succeeds.
        FakeTools tools;
        // The JSON becomes the format string of a shell printf inside single quotes, so it must
        // contain no single quote, percent sign or backslash.
        tools.addScript(QStringLiteral("xcrun"),
                        QStringLiteral("case \"$3\" in\n"
                                       "list) printf '%1' ;;\n"
                                       "delete) [ \"$4\" = IOS17 ] && { printf 'error: busy\\n' >&2; exit 1; } ;;\n"
                                       "esac\nexit 0")
                            .arg(json({kIos17, kTv})));
        ProviderContainer container;
        noRetries(container);
        SimulatorRuntimesPage page(container);
        page.resize(900, 700);
        page.show();
        QTRY_COMPARE(rows(page).size(), 2);
        container.notifier(selectedSimulatorRuntimesProvider).selectAll({kIos17.id, kTv.id});
        QTRY_VERIFY(page.findChild<SimulatorRuntimesSummaryCard *>()->removeButton());
        QTest::mouseClick(page.findChild<SimulatorRuntimesSummaryCard *>()->removeButton(), Qt::LeftButton);
        QTest::mouseClick(page.confirmation()->confirmButton(), Qt::LeftButton);

        const QString failure = QStringLiteral("Falha ao remover 1 de 2 runtime(s): error: busy");
        QTRY_COMPARE(shownText(page, QStringLiteral("failureLine")), failure);
        QCOMPARE(shownText(page, QStringLiteral("reasonLine")), QStringLiteral("iOS 17.0 (21A328): error: busy"));
        QTRY_COMPARE(tools.calls().filter(QStringLiteral("[list]")).size(), 2); // the run's reload
        // Lets the reload settle before the message is read again. Checking earlier could pass
        // simply because the new list had not yet arrived to replace it.
        QTRY_VERIFY(!container.read(simulatorRuntimesProvider).isRefreshing());
        QCOMPARE(shownText(page, QStringLiteral("failureLine")), failure);
        QVERIFY(page.findChild<QLabel *>(QStringLiteral("failureLine"))->isVisible());

        // A reload that the user asks for clears the message, unlike the run's own reload. The
        // third listing below shows that the press really reached the tool.
        QTest::mouseClick(toolButton(page, QStringLiteral("refreshAction")), Qt::LeftButton);
        QTRY_COMPARE(shownText(page, QStringLiteral("failureLine")), QStringLiteral("<none>"));
        QTRY_COMPARE(tools.calls().filter(QStringLiteral("[list]")).size(), 3);
        QCOMPARE(rows(page).size(), 2);
    }

    // The panel's Stop lets the deletion under way finish and starts no other; the page says
    // how far the run got.
    void stopFromThePanel() {
        PageFixture f(json({kIos17, kWatch, kTv}));
        QTRY_COMPARE(rows(*f.page).size(), 3);
        f.container.notifier(selectedSimulatorRuntimesProvider).selectAll({kIos17.id, kWatch.id, kTv.id});
        QTRY_VERIFY(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton());
        f.xcrun.holdDeletes();
        QTest::mouseClick(f.page->findChild<SimulatorRuntimesSummaryCard *>()->removeButton(), Qt::LeftButton);
        QTest::mouseClick(f.page->confirmation()->confirmButton(), Qt::LeftButton);
        auto *panel = f.page->findChild<BatchProgressPanel *>();
        QTRY_VERIFY(panel->isVisible());
        // A visible panel doesn't prove that xcrun has started. Waiting for the logged call makes
        // sure that Stop arrives while the first deletion is under way.
        QTRY_COMPARE(f.xcrun.deleteCalls().size(), 1);

        QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
        // Drops only TV17, the one deletion allowed to finish, and again before the hold is
        // lifted, so that the final reload agrees with the run.
        f.xcrun.setState(json({kIos17, kWatch}));
        f.xcrun.releaseDeletes();
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(f.xcrun.deleteCalls(), QStringList{"xcrun [simctl] [runtime] [delete] [TV17]"});
        QTRY_COMPARE(shownText(*f.page, QStringLiteral("stoppedLine")), QStringLiteral("Interrompido após 1 de 3."));
    }

    void emptyListShowsItsNotice() {
        // Braces are needed here: with parentheses, C++ would read the line as the declaration of
        // a function. The null string leaves an empty state file, so xcrun succeeds without
        // printing anything, and that counts as an empty list, not an error.
        PageFixture f{QString()}; // xcrun prints nothing
        QTRY_COMPARE(shownText(*f.page, QStringLiteral("emptyTitle")),
                     QStringLiteral("Nenhuma imagem de runtime do simulador encontrada."));
        QCOMPARE(shownText(*f.page, QStringLiteral("emptySubtitle")),
                 QStringLiteral("Todos os runtimes do iOS/watchOS/tvOS estão limpos ou não foram instalados via Xcode."));
        QVERIFY(!f.page->isPolling());
    }

    // The fixture of a real Mac, in both appearances, in the narrowest page beside the sidebar.
    void themeSwitchAndNarrowWindow() {
        // Uses the shared Mac listing with six runtimes instead of the short ids above, since
        // real-length identifiers put the narrow layout to a harder test.
        FakeTools tools;
        addMacXcrun(tools);
        ProviderContainer container;
        SimulatorRuntimesPage page(container);
        container.notifier(selectedSimulatorRuntimesProvider).selectAll({"0B6D3E0A-5C2F-4A7B-9E61-3F1D8C2A7B44",
                                                                         "7F2C9B1E-88A4-4D3F-B0C5-6E9A1D4F2C80"});
        page.resize(357, 700); // a 557-pt window less its 200-pt sidebar
        page.show();
        QTRY_COMPARE(rows(page).size(), 6);
        // First the page as a whole must fit into 357 points, and then every row must get at least
        // the width it needs, so that no content is cut off.
        QVERIFY2(page.minimumSizeHint().width() <= 357, qPrintable(QString::number(page.minimumSizeHint().width())));
        for (QWidget *row : rows(page)) QVERIFY(row->width() >= row->minimumSizeHint().width());
        auto *size = rows(page).first()->findChild<QLabel *>(QStringLiteral("runtimeSize"));
        QCOMPARE(size->palette().color(QPalette::WindowText), SystemColors::blue(AppTheme::palette(false)));

        AppTheme::apply(true);
        // The row is fetched again inside the retry, so the check holds whether the theme switch
        // recolours the rows or replaces them.
        QTRY_COMPARE(rows(page).first()->findChild<QLabel *>(QStringLiteral("runtimeSize"))->palette().color(QPalette::WindowText),
                     SystemColors::blue(AppTheme::palette(true)));
        // A blue frame marks a selected row, so the first row must be one of the two ids selected
        // above.
        QCOMPARE(rows(page).first()->frameColor(), SystemColors::blue(AppTheme::palette(true)));
        AppTheme::apply(false);
    }
};

// Supplies main() with an application object and runs the slots. The .moc include beneath it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestSimulatorRuntimesPage)
#include "test_simulator_runtimes_page.moc"
