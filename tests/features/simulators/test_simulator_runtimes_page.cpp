#include "fake_simulator_datasource.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/widgets/simulator_delete_progress_panel.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "features/simulators/presentation/widgets/simulator_runtimes_summary_card.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/badge.h"
#include "widgets/elided_label.h"
#include "widgets/system_colors.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace zazo;
using namespace zazo::test;

namespace {

struct Runtime {
    QString id;
    QString version;
    QString build;
    QString platform;
    QString state;
    qint64 size;
};

QString json(const QList<Runtime> &runtimes) {
    QStringList members;
    for (const Runtime &r : runtimes)
        members << QStringLiteral("\"%1\": {\"identifier\": \"%1\", \"version\": \"%2\", \"build\": \"%3\", "
                                  "\"platformIdentifier\": \"com.apple.platform.%4\", \"state\": \"%5\", "
                                  "\"sizeBytes\": %6, \"mountPath\": \"/Library/Developer/CoreSimulator/Volumes/%1\"}")
                       .arg(r.id, r.version, r.build, r.platform, r.state)
                       .arg(r.size);
    return QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}');
}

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
    explicit StatefulXcrun(const QString &state) {
        statePath_ = tools.dir() + QStringLiteral("/state.json");
        holdPath_ = tools.dir() + QStringLiteral("/hold");
        setState(state);
        tools.addScript(QStringLiteral("xcrun"),
                        QStringLiteral("case \"$3\" in\n"
                                       "list) %1 /bin/cat '%2' ;;\n"
                                       "delete) while [ -e '%3' ]; do /bin/sleep 0.02; done ;;\n"
                                       "esac\nexit 0")
                            .arg(QStringLiteral("[ -e '%1.slow' ] && /bin/sleep 2.5;").arg(statePath_), statePath_,
                                 holdPath_));
    }

    void setState(const QString &state) const { write(statePath_, state); }
    void holdDeletes() const { write(holdPath_, {}); }
    void releaseDeletes() const { QFile::remove(holdPath_); }
    void slowListing() const { write(statePath_ + QStringLiteral(".slow"), {}); }

    int listCalls() const { return int(tools.calls().filter(QStringLiteral("[list]")).size()); }
    QStringList deleteCalls() const { return tools.calls().filter(QStringLiteral("[delete]")); }

    FakeTools tools;

private:
    static void write(const QString &path, const QString &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString statePath_;
    QString holdPath_;
};

QList<SimulatorRuntimeRow *> rows(const QWidget &page) { return page.findChildren<SimulatorRuntimeRow *>(QStringLiteral("runtimeRow")); }

SimulatorRuntimeRow *row(const QWidget &page, const QString &id) {
    for (SimulatorRuntimeRow *r : rows(page))
        if (r->runtime().identifier == id) return r;
    return nullptr;
}

QToolButton *toolButton(const QWidget &page, const QString &actionName) {
    for (QToolButton *button : page.findChildren<QToolButton *>())
        if (button->defaultAction() && button->defaultAction()->objectName() == actionName && button->isVisibleTo(&page))
            return button;
    return nullptr;
}

QAction *action(const QWidget &page, const QString &name) { return page.findChild<QAction *>(name); }

void clickRowButton(const QWidget &page, const QString &id) {
    auto *button = row(page, id)->findChild<QPushButton *>(QStringLiteral("rowRemoveButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString labelText(const QWidget &root, const QString &name) {
    if (auto *label = root.findChild<QLabel *>(name)) return label->text();
    if (auto *label = root.findChild<ElidedLabel *>(name)) return label->text();
    return QStringLiteral("<none>");
}

// Clicks at a point of the window, as a person would: whatever is on top there gets it.
void clickAt(QWidget &window, QWidget *target) {
    const QPoint inWindow = target->mapTo(&window, target->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
}

struct PageFixture {
    explicit PageFixture(const QString &state, std::vector<Override> overrides = {}) : xcrun(state), container(std::move(overrides)) {
        noRetries(container);
        page = std::make_unique<SimulatorRuntimesPage>(container);
        page->resize(900, 700);
        page->show();
    }
    StatefulXcrun xcrun;
    ProviderContainer container;
    std::unique_ptr<SimulatorRuntimesPage> page;
};

} // namespace

class TestSimulatorRuntimesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppTheme::apply(false); }

    // From a row, one runtime; from the summary card, the selection. Cancelling runs nothing.
    void confirmationTexts_data() {
        QTest::addColumn<bool>("fromSummary");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("size");
        QTest::newRow("one from its row") << false << "Remover iOS 17.0 (21A328)?" << "6.79 GB";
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
            QTRY_VERIFY(row(*f.page, kIos17.id) && row(*f.page, kIos17.id)->isSelected());
            QTest::mouseClick(row(*f.page, kTv.id)->checkBox(), Qt::LeftButton);
            QTRY_VERIFY(row(*f.page, kTv.id) && row(*f.page, kTv.id)->isSelected());
            auto *card = f.page->findChild<SimulatorRuntimesSummaryCard *>();
            QCOMPARE(card->removeButton()->text(), QStringLiteral("Remover (2) - ") + size);
            QCOMPARE(labelText(*card, QStringLiteral("summarySubtitle")),
                     QStringLiteral("Espaço total ocupado: 13.35 GB • Selecionado: ") + size);
            QTest::mouseClick(card->removeButton(), Qt::LeftButton);
        } else {
            clickRowButton(*f.page, kIos17.id);
        }
        AlertDialog *alert = f.page->confirmation();
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(labelText(*alert, QStringLiteral("alertTitle")), title);
        QCOMPARE(labelText(*alert, QStringLiteral("alertMessage")),
                 QStringLiteral("Esta ação executará o comando \"xcrun simctl runtime delete\" para liberar ") + size
                     + QStringLiteral(" de espaço em disco. Deseja continuar?"));
        QCOMPARE(alert->cancelButton()->text(), QStringLiteral("Cancelar"));

        QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(f.xcrun.deleteCalls().isEmpty());
        QVERIFY(!f.container.read(simulatorDeleteProgressProvider).isDeleting);
    }
};

QTEST_MAIN(TestSimulatorRuntimesPage)
#include "test_simulator_runtimes_page.moc"
