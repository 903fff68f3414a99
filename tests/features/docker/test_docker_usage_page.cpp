/*
 * Drives the Docker usage page through a fake datasource and checks the text, buttons and colours
 * it shows. Each test builds a PageFixture from a usage model, waits for the cleanup sections or
 * the message that replaces them, then clicks and compares. The fake is the shared state: tests
 * set its results and its hold flag before the click that needs them, then read its call counters.
 * The first measurement counts as one call, so a single re-measurement brings usageCalls to 2.
 * Because the page works asynchronously, changes are awaited with the QTRY macros, and things that
 * must not happen are checked after a short wait.
 */
#include "core/failure.h"
#include "features/docker/docker_page_fixture.h"
#include "features/docker/presentation/widgets/docker_cleanup_section.h"
#include "widgets/alert_dialog.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zazo;
using namespace zazo::test;

namespace {

// The measurement fails once, then answers.
class FailingOnceDocker : public FakeDockerDatasource {
public:
    QCoro::Task<DockerUsageModel> getDockerUsage() override {
        // The co_return below makes this a coroutine, so the throw is stored in the task and
        // reaches whoever awaits it, not the caller directly. The counter moves before the throw,
        // so the failed attempt counts: call 0 throws, call 1 answers, and usageCalls ends at 2.
        if (usageCalls++ == 0) throw Failure(QStringLiteral("sem resposta"));
        co_return DockerUsageModel(usage);
    }
};

DockerUsageModel stopped(bool withImage) {
    DockerUsageModel usage = stoppedDesktopUsage();
    if (!withImage) {
        usage.diskImagePath.clear();
        usage.apparentBytes = 0;
    }
    return usage;
}

// A usage model with the engine running and two categories. Only Images carries reclaimable bytes,
// so the argument is also the total that can be recovered; 0 gives a breakdown with nothing to
// prune.
DockerUsageModel running(qint64 reclaimable) {
    DockerUsageModel usage = desktopUsage();
    usage.categories = {{QStringLiteral("Images"), 10, 3, 2700000000, reclaimable},
                        {QStringLiteral("Containers"), 2, 1, 12300, 0}};
    return usage;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one named like it plus
// "_data", once per row. The pairs must keep matching names.
class TestDockerUsagePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sections_data() {
        QTest::addColumn<DockerUsageModel>("usage");
        QTest::addColumn<QString>("engineState");
        QTest::addColumn<QString>("apparent");
        QTest::addColumn<QString>("reclaimableRow");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<QString>("safeStatus");
        QTest::addColumn<bool>("pruneEnabled");
        QTest::addColumn<QString>("nuclearAction");
        QTest::addColumn<bool>("nuclearEnabled");
        QTest::addColumn<QString>("nuclearStatus");

        // The same three texts recur across the rows, so they are built once here.
        const QString parado = QStringLiteral("Docker Desktop parado — mostrando só a medição de disco");
        const QString execucao = QStringLiteral("Docker Desktop em execução");
        const QString inicie = QStringLiteral("Inicie o Docker Desktop para usar esta opção.");
        QTest::newRow("stopped with an image")
            << stopped(true) << parado << QStringLiteral("64.00 GB") << QStringLiteral("<none>") << false << inicie << false
            << QStringLiteral("resetButton") << true << QStringLiteral("Não pode ser desfeito.");
        // Without an image the reset button is still there but disabled, and the maximum size
        // turns into a dash.
        QTest::newRow("stopped without an image")
            << stopped(false) << parado << QStringLiteral("—") << QStringLiteral("<none>") << false << inicie << false
            << QStringLiteral("resetButton") << false << QStringLiteral("Não pode ser desfeito.");
        // Sizes are divided by 1024³: 3500000000 / 1073741824 = 3.2596, shown as 3.26 GB. While
        // Docker Desktop runs, the second section offers to quit it instead of erasing the disk.
        QTest::newRow("running, 3500000000 reclaimable")
            << running(3500000000) << execucao << QStringLiteral("64.00 GB") << QStringLiteral("3.26 GB") << true
            << QStringLiteral("~3.26 GB recuperáveis agora.") << true << QStringLiteral("quitButton") << true
            << QStringLiteral("Encerre o Docker Desktop primeiro.");
        // With 0 reclaimable the metric row disappears, yet the prune button stays in place,
        // disabled.
        QTest::newRow("running, nothing reclaimable")
            << running(0) << execucao << QStringLiteral("64.00 GB") << QStringLiteral("<none>") << true
            << QStringLiteral("Nada a recuperar no momento.") << false << QStringLiteral("quitButton") << true
            << QStringLiteral("Encerre o Docker Desktop primeiro.");
    }
    void sections() {
        QFETCH(DockerUsageModel, usage);
        PageFixture f(usage);
        // The sections appear only once the measurement has been answered, so nothing below may be
        // read before this wait.
        QTRY_VERIFY(f.safe());

        QFETCH(QString, engineState);
        QFETCH(QString, apparent);
        QFETCH(QString, reclaimableRow);
        QFETCH(bool, breakdown);
        QCOMPARE(f.text(QStringLiteral("engineState")), engineState);
        // The total is the disk in use plus the CLI data: 18.50 GB + 42.0 MB (about 0.04 GB) =
        // 18.54 GB. The maximum size of the virtual disk is not part of it.
        QCOMPARE(f.text(QStringLiteral("totalFootprint")), QStringLiteral("18.54 GB"));
        QCOMPARE(f.metric(QStringLiteral("Disco virtual (uso real no SSD)")), QStringLiteral("18.50 GB"));
        QCOMPARE(f.metric(QStringLiteral("Tamanho máximo do disco virtual")), apparent);
        QCOMPARE(f.metric(QStringLiteral("Dados da CLI (~/.docker)")), QStringLiteral("42.0 MB"));
        QCOMPARE(f.metric(QStringLiteral("Recuperável agora (prune)")), reclaimableRow);
        QCOMPARE(f.text(QStringLiteral("breakdownHeading")),
                 breakdown ? QStringLiteral("Detalhamento (docker system df)") : QStringLiteral("<none>"));
        if (breakdown) {
            // Report order; a hint only from one reclaimable byte.
            QCOMPARE(f.metric(QStringLiteral("Imagens  ·  3/10 em uso")), QStringLiteral("2.51 GB"));
            // The row's own figure is its size (2700000000 bytes, 2.51 GB); what can be recovered
            // goes in the hint, which is empty when that is 0.
            QCOMPARE(f.hint(QStringLiteral("Imagens  ·  3/10 em uso")),
                     usage.reclaimableBytes() ? QStringLiteral("3.26 GB recuperável") : QString());
            // Containers has 0 reclaimable in both running rows, so its hint stays empty even when
            // Images has one.
            QCOMPARE(f.hint(QStringLiteral("Containers  ·  1/2 em uso")), QString());
        }
        QCOMPARE(f.text(QStringLiteral("dataFolder")), usage.dataFolder);
        QCOMPARE(f.text(QStringLiteral("cleanupLead")),
                 QStringLiteral("O disco virtual ocupa 18.50 GB. Duas formas de reduzir:"));

        QFETCH(QString, safeStatus);
        QFETCH(bool, pruneEnabled);
        QCOMPARE(f.safe()->status(), safeStatus);
        QCOMPARE(f.safe()->action()->objectName(), QStringLiteral("pruneButton"));
        QCOMPARE(f.safe()->action()->isEnabled(), pruneEnabled);

        QFETCH(QString, nuclearAction);
        QFETCH(bool, nuclearEnabled);
        QFETCH(QString, nuclearStatus);
        QCOMPARE(f.nuclear()->action()->objectName(), nuclearAction);
        QCOMPARE(f.nuclear()->action()->isEnabled(), nuclearEnabled);
        QCOMPARE(f.nuclear()->status(), nuclearStatus);
        // A default QColor is invalid, which here means the status has no colour of its own:
        // colour is kept for outcomes.
        QVERIFY(!f.nuclear()->statusColor().isValid());
    }

    // Not installed, and a failure: both measure again, from the toolbar and from "Tentar Novamente".
    void emptyAndErrorMeasureAgain() {
        // A default model, with nothing installed in it, leads to the empty state instead of the
        // sections.
        PageFixture empty(DockerUsageModel{});
        QTRY_COMPARE(empty.text(QStringLiteral("emptyTitle")), QStringLiteral("Docker não encontrado neste Mac."));
        QCOMPARE(empty.text(QStringLiteral("emptySubtitle")),
                 QStringLiteral("Instale o Docker Desktop ou o Colima para ver o uso de disco."));
        QVERIFY(empty.refreshButton()->isEnabled());
        QCOMPARE(empty.refreshButton()->toolTip(), QStringLiteral("Recalcular uso de disco"));
        QCOMPARE(empty.page->refreshAction()->text(), QStringLiteral("Atualizar"));
        // The fake's answer changes before the click, so the second measurement finds Docker and
        // the sections replace the empty message.
        empty.docker->usage = stopped(true);
        QTest::mouseClick(empty.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(empty.safe());
        QCOMPARE(empty.docker->usageCalls, 2);

        // The failing fake replaces the fixture's usual one. The page puts "Exception: " before
        // the failure's message, and the retry button leads to the call that answers.
        PageFixture failing(desktopUsage(), std::make_shared<FailingOnceDocker>());
        QTRY_COMPARE(failing.text(QStringLiteral("errorText")), QStringLiteral("Erro ao inspecionar o Docker: Exception: sem resposta"));
        QTest::mouseClick(failing.page->findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_VERIFY(failing.safe());
        QCOMPARE(failing.docker->usageCalls, 2);
    }

    // A refresh keeps the sections on screen, shows it works, and takes one press at a time.
    void refreshKeepsContent() {
        PageFixture f(running(3500000000));
        QTRY_VERIFY(f.safe());
        // A QPointer becomes null when its widget is destroyed. A raw pointer could compare equal
        // to a new section allocated at the same address and hide a rebuild.
        QPointer<SafeCleanup> before = f.safe();
        // Holding the answer keeps the refresh in flight, so the disabled button and the working
        // toolbar can be observed before release() lets it finish.
        f.docker->hold = true;
        QTest::mouseClick(f.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.refreshButton()->isEnabled());
        QVERIFY(f.page->findChild<PageToolbar *>()->isWorking());
        QCOMPARE(f.safe(), before.data());
        // Set while the call is still held, so that the answer it gives after release carries the
        // new figures.
        f.docker->usage = running(0);
        f.docker->release();
        QTRY_COMPARE(f.safe()->status(), QStringLiteral("Nada a recuperar no momento."));
        QCOMPARE(f.safe(), before.data()); // updated in place
        QVERIFY(f.refreshButton()->isEnabled());
        QCOMPARE(f.docker->usageCalls, 2);
    }

    // "Cancelar" changes nothing; "Limpar" in the alert prunes once and the page measures again.
    void prune() {
        PageFixture f(running(3500000000));
        QTRY_VERIFY(f.safe());
        auto *button = qobject_cast<QPushButton *>(f.safe()->action());
        QTest::mouseClick(button, Qt::LeftButton);
        AlertDialog *alert = f.safe()->confirmation();
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Executar limpeza segura?"));
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
                 QStringLiteral("Roda \"docker system prune -f\": remove containers parados, redes órfãs, imagens dangling e "
                                "cache de build. Volumes e imagens com tag em uso ficam intactos.\n\nRecuperável: 3.26 GB."));
        QCOMPARE(alert->confirmButton()->text(), QStringLiteral("Limpar"));
        QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.safe()->confirmation());
        // A prune that must not happen cannot be awaited, so the event loop gets 20 ms in which a
        // stray one would show up in the counter.
        QTest::qWait(20);
        QCOMPARE(f.docker->pruneCalls, 0);

        // Without the hold the prune could finish before the progress indicator was ever seen.
        f.docker->hold = true;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(f.safe()->confirmation()->confirmButton(), Qt::LeftButton);
        // While pruning, the section's action is the progress indicator and no longer the button,
        // so from here on the action is fetched afresh each time.
        QTRY_COMPARE(f.safe()->action()->objectName(), QStringLiteral("pruneProgress"));
        QCOMPARE(f.docker->pruneCalls, 1);
        f.docker->release();
        QTRY_COMPARE(f.safe()->status(), QStringLiteral("Liberado: 0 B"));
        QVERIFY(!f.safe()->statusColor().isValid());
        QCOMPARE(f.docker->pruneCalls, 1);
        // The prune is followed by a new measurement, the second after the one made on opening.
        QTRY_COMPARE(f.docker->usageCalls, 2);

        // A prune that failed says why, in orange, instead of "freed 0 B".
        f.docker->pruneResult = {0, QStringLiteral("Error response from daemon: a prune operation is already running")};
        // The cast gives null while the progress indicator is in place, so this waits for the
        // button to come back before clicking it.
        QTRY_VERIFY(qobject_cast<QPushButton *>(f.safe()->action()));
        QTest::mouseClick(qobject_cast<QPushButton *>(f.safe()->action()), Qt::LeftButton);
        QTest::mouseClick(f.safe()->confirmation()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(f.safe()->status(),
                     QStringLiteral("Falha na limpeza: Error response from daemon: a prune operation is already running"));
        QCOMPARE(f.safe()->statusColor(), SystemColors::orange(f.safe()->palette()));
        QCOMPARE(f.docker->pruneCalls, 2);

        // Quitting Docker Desktop asks for no confirmation.
        QTest::mouseClick(qobject_cast<QPushButton *>(f.nuclear()->action()), Qt::LeftButton);
        // A single click is enough to reach the datasource; an alert in between would leave the
        // counter at 0.
        QTRY_COMPARE(f.docker->quitCalls, 1);
        QVERIFY(!f.nuclear()->confirmation());
    }

    // Only success is shown in green; the other outcomes are orange, each with its own text.
    void reset_data() {
        QTest::addColumn<DockerResetResult>("result");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("green");
        // 21474836480 is 20 × 1024³, hence "20.00 GB".
        QTest::newRow("success") << DockerResetResult{DockerResetOutcome::success, 21474836480}
                                 << QStringLiteral("Apagado. Liberado 20.00 GB. Reinicie o Docker Desktop.") << true;
        QTest::newRow("docker running") << DockerResetResult::dockerRunning
                                        << QStringLiteral("Docker ainda rodando. Encerre e tente de novo.") << false;
        QTest::newRow("failed") << DockerResetResult::failed
                                << QStringLiteral("Falha ao apagar (permissão ou arquivo em uso).") << false;
        // This outcome carries a detail, which the page appends after its own sentence and a
        // colon.
        QTest::newRow("in-use check failed")
            << DockerResetResult{DockerResetOutcome::checkFailed, 0,
                                 QStringLiteral("lsof: WARNING: can't stat() smbfs file system /Volumes/share")}
            << QStringLiteral("Não foi possível verificar se o disco está em uso: lsof: WARNING: can't stat() smbfs file "
                              "system /Volumes/share")
            << false;
    }
    // Return, Escape and "Cancelar" back out of the radical alert; only a click on "Apagar tudo" resets.
    void reset() {
        QFETCH(DockerResetResult, result);
        PageFixture f(stopped(true));
        f.docker->resetResult = result;
        QTRY_VERIFY(f.nuclear());
        auto *button = qobject_cast<QPushButton *>(f.nuclear()->action());
        QCOMPARE(button->text(), QStringLiteral("Apagar tudo"));

        const auto open = [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(f.nuclear()->confirmation() && f.nuclear()->confirmation()->isVisible());
        };
        open();
        AlertDialog *alert = f.nuclear()->confirmation();
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(),
                 QStringLiteral("Apagar o disco virtual do Docker?"));
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
                 QStringLiteral("Vai apagar 18.50 GB com TODAS as imagens, containers, volumes nomeados (bancos de dados "
                                "locais!) e o cache de build deste Mac.\n\nISSO NÃO PODE SER DESFEITO. O Docker Desktop cria "
                                "um disco novo e vazio no próximo início."));
        QCOMPARE(alert->confirmButton()->text(), QStringLiteral("Apagar tudo"));
        QTest::keyClick(alert, Qt::Key_Return);
        // The next open() must meet a new alert, so the old one has to be gone first.
        QTRY_VERIFY(!f.nuclear()->confirmation());
        open();
        QTest::keyClick(f.nuclear()->confirmation(), Qt::Key_Escape);
        QTRY_VERIFY(!f.nuclear()->confirmation());
        open();
        QTest::mouseClick(f.nuclear()->confirmation()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.nuclear()->confirmation());
        QTest::qWait(20);
        // One check covers all three ways of backing out, since the counter would keep any reset
        // they had caused.
        QCOMPARE(f.docker->resetCalls, 0);
        QCOMPARE(f.nuclear()->status(), QStringLiteral("Não pode ser desfeito."));

        open();
        QTest::mouseClick(f.nuclear()->confirmation()->confirmButton(), Qt::LeftButton);
        QFETCH(QString, status);
        QFETCH(bool, green);
        QTRY_COMPARE(f.nuclear()->status(), status);
        QCOMPARE(f.docker->resetCalls, 1);
        QCOMPARE(f.nuclear()->statusColor(),
                 green ? SystemColors::green(f.nuclear()->palette()) : SystemColors::orange(f.nuclear()->palette()));
        // Unlike a quit that fails, a reset is followed by a new measurement whatever its outcome,
        // success or not.
        QTRY_COMPARE(f.docker->usageCalls, 2);
    }

    // A request to quit that did not go through says why where the section's notices go, and
    // Docker is not measured again: it still runs. One that goes through clears it.
    void quitThatFailsSaysWhy_data() {
        QTest::addColumn<DockerQuitResult>("result");
        QTest::addColumn<QString>("status");
        // A refused automation comes without a message, so the page supplies the advice itself;
        // the other failure shows its own message unchanged.
        QTest::newRow("Automation refused")
            << DockerQuitResult{DockerQuitOutcome::automationRefused, QString()}
            << QStringLiteral("Permita que o Corvane Zazo controle o Docker em Ajustes do Sistema > Privacidade e "
                              "Segurança > Automação.");
        QTest::newRow("no answer") << DockerQuitResult{DockerQuitOutcome::failed, QStringLiteral("osascript não respondeu em 120 s")}
                                   << QStringLiteral("osascript não respondeu em 120 s");
    }
    void quitThatFailsSaysWhy() {
        QFETCH(DockerQuitResult, result);
        QFETCH(QString, status);
        // The engine has to be running, because only then does this section offer the quit button.
        PageFixture f(running(0));
        f.docker->quitResult = result;
        QTRY_VERIFY(f.nuclear());
        QCOMPARE(f.nuclear()->status(), QStringLiteral("Encerre o Docker Desktop primeiro."));
        QTest::mouseClick(qobject_cast<QPushButton *>(f.nuclear()->action()), Qt::LeftButton);
        QTRY_COMPARE(f.nuclear()->status(), status);
        QCOMPARE(f.nuclear()->statusColor(), SystemColors::orange(f.nuclear()->palette()));
        QCOMPARE(f.docker->quitCalls, 1);
        // Outlasts the grace period by 50 ms, so a measurement scheduled for its end would already
        // have been counted.
        QTest::qWait(quickWaits().dockerQuitGrace.count() + 50);
        QCOMPARE(f.docker->usageCalls, 1);

        // A default result stands for a quit that went through: the notice gives way to the usual
        // text and Docker is measured a second time.
        f.docker->quitResult = DockerQuitResult{};
        QTest::mouseClick(qobject_cast<QPushButton *>(f.nuclear()->action()), Qt::LeftButton);
        QTRY_COMPARE(f.nuclear()->status(), QStringLiteral("Encerre o Docker Desktop primeiro."));
        QTRY_COMPARE(f.docker->usageCalls, 2);
    }

    // What the system would not let the program read shows as what to allow, never as a
    // figure: the parts it could not read show a dash, the sums that need them too, and the
    // relocation advice asks for no amount of free space.
    void unreadableFoldersShowNoFigure_data() {
        QTest::addColumn<bool>("actual");
        QTest::addColumn<bool>("cli");
        QTest::newRow("data folder refused") << true << false;
        QTest::newRow("CLI data refused") << false << true;
    }
    void unreadableFoldersShowNoFigure() {
        QFETCH(bool, actual);
        QFETCH(bool, cli);
        // Starts without an image; the row then decides which of the two parts is marked
        // unreadable.
        DockerUsageModel usage = stopped(false);
        const QString refused = actual ? QStringLiteral("/Users/dev/Library/Containers/com.docker.docker")
                                       : QStringLiteral("/Users/dev/.docker");
        usage.unreadablePaths = {refused};
        usage.actualUnreadable = actual;
        usage.cliDataUnreadable = cli;
        // The refused part is also 0 bytes, so the page must go by the flag: shown as a figure,
        // the 0 would pass for a real measurement.
        if (actual) usage.actualBytes = 0;
        if (cli) usage.cliDataBytes = 0;
        PageFixture f(usage);
        QTRY_VERIFY(f.nuclear());
        QCOMPARE(f.text(QStringLiteral("unreadableNotice")),
                 QStringLiteral("Sem permissão para ler ") + refused
                     + QStringLiteral(". Permita em Ajustes do Sistema > Privacidade e Segurança > Acesso Total ao Disco e "
                                      "reabra o app."));
        QCOMPARE(f.text(QStringLiteral("totalFootprint")), QStringLiteral("—"));
        // Comparing the equality with the flag checks both directions: the dash appears when this
        // part was refused, and does not when only the other one was.
        QCOMPARE(f.metric(QStringLiteral("Disco virtual (uso real no SSD)")) == QStringLiteral("—"), actual);
        QCOMPARE(f.metric(QStringLiteral("Dados da CLI (~/.docker)")) == QStringLiteral("—"), cli);
        const QString situation = f.text(QStringLiteral("relocationSituation"));
        // The space needed depends on the disk data alone: with only the CLI data refused, the
        // advice still names an amount.
        QCOMPARE(situation.contains(QStringLiteral("Precisa de")), !actual);
    }

    // Everything read: no notice, every figure shown.
    void readableFoldersShowTheirFigures() {
        PageFixture f(stopped(true));
        QTRY_VERIFY(f.nuclear());
        QVERIFY(f.page->findChildren<QLabel *>(QStringLiteral("unreadableNotice")).isEmpty());
        // Enough that it is not a dash; the exact total is checked in sections().
        QVERIFY(f.text(QStringLiteral("totalFootprint")) != QStringLiteral("—"));
        QVERIFY(f.text(QStringLiteral("relocationSituation")).contains(QStringLiteral("Precisa de")));
    }
};

// The page is made of widgets, which need a QApplication; this macro creates one, where the
// GUI-less variant would not.
QTEST_MAIN(TestDockerUsagePage)
#include "test_docker_usage_page.moc"
