/*
 * Runs the option that erases Docker's virtual disk. render() joins two inputs, the watched reset
 * state and the usage passed to setUsage(), into a description, a status line and one of three
 * controls: a progress circle, a quit button or an erase button. The buttons only start tasks on
 * the notifier; what comes of them returns as new state or new usage and leads to another
 * render(). The erase button goes through confirm(), the one place here that starts the reset.
 */
#include "features/docker/presentation/widgets/nuclear_cleanup.h"

#include "core/async/started_task.h"
#include "core/state/consumer.h"
#include "features/docker/presentation/providers/docker_reset_notifier.h"
#include "widgets/alert_dialog.h"
#include "widgets/filled_button.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QPushButton>

namespace zazo {

// The render() call in the body fills the row and sets up the watch; after that the consumer calls
// it again when the state changes.
NuclearCleanup::NuclearCleanup(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent)
    : DockerOptionRow(QStringLiteral("2 · RADICAL"), Tone::red(),
                      QStringLiteral("Apagar o disco virtual"), parent),
      consumer_(new Consumer(this, container, [this] { render(); })),
      notifier_(container.notifier(dockerResetProvider)), usage_(usage) {
    setObjectName(QStringLiteral("nuclearCleanup"));
    render();
}

// There is no default case, so a compiler can warn about an outcome added later. The failed case
// leaves the switch for the general text at the end.
QString NuclearCleanup::outcomeText(const DockerResetResult &result) {
    switch (result.outcome) {
    case DockerResetOutcome::success:
        return QStringLiteral("Apagado. Liberado ") + DockerUsageEntity::formatBytes(result.freedBytes)
               + QStringLiteral(". Reinicie o Docker Desktop.");
    case DockerResetOutcome::dockerRunning: return QStringLiteral("Docker ainda rodando. Encerre e tente de novo.");
    case DockerResetOutcome::notFound: return QStringLiteral("Disco virtual não encontrado.");
    case DockerResetOutcome::checkFailed:
        return QStringLiteral("Não foi possível verificar se o disco está em uso: ") + result.detail;
    case DockerResetOutcome::failed: break;
    }
    return QStringLiteral("Falha ao apagar (permissão ou arquivo em uso).");
}

// A refused automation permission gets a hint on where to grant it in the system settings; any
// other failure shows its own error line.
QString NuclearCleanup::quitFailureText(const DockerQuitResult &result) {
    if (result.outcome == DockerQuitOutcome::automationRefused)
        return QStringLiteral("Permita que o Corvane Zazo controle o Docker em Ajustes do Sistema > Privacidade e "
                              "Segurança > Automação.");
    return result.errorLine;
}

void NuclearCleanup::setUsage(const DockerUsageEntity &usage) {
    if (usage == usage_) return;
    usage_ = usage;
    render();
}


void NuclearCleanup::render() {
    const DockerResetState reset = consumer_->watch(dockerResetProvider);
    setDescription(QStringLiteral("Recupera ") + usage_.formattedActual()
                   + QStringLiteral(" de uma vez. Destrói TODAS as imagens, containers, volumes (inclusive bancos "
                                    "locais!) e o cache. O Docker Desktop recria um disco vazio ao reiniciar."));
    // The first match wins. A finished reset outranks the rest, so its result stays up even if
    // Docker runs again. A failed quit is shown only while the app still runs, since it no longer
    // matters once the app has closed.
    if (reset.result)
        setStatus(outcomeText(*reset.result), reset.result->outcome == DockerResetOutcome::success
                                                  ? Tone::green()
                                                  : Tone::orange());
    else if (usage_.appRunning && reset.quitFailure) setStatus(quitFailureText(*reset.quitFailure), Tone::orange());
    else if (usage_.appRunning) setStatus(QStringLiteral("Encerre o Docker Desktop primeiro."));
    else setStatus(QStringLiteral("Não pode ser desfeito."));

    // The object name doubles as the control's identity. A running reset comes before the app's
    // state, so the circle stays even if Docker starts meanwhile.
    const QString wanted = reset.running     ? QStringLiteral("resetProgress")
                           : usage_.appRunning ? QStringLiteral("quitButton")
                                               : QStringLiteral("resetButton");
    // The right control is already there, so it is kept: a rebuild would restart the circle or
    // take the focus from a button. Only the erase button depends on the usage beyond its kind, so
    // its enabled state is refreshed.
    if (action() && action()->objectName() == wanted) {
        if (wanted == QLatin1String("resetButton")) action()->setEnabled(usage_.canResetDiskImage());
        return;
    }
    if (reset.running) {
        auto *circle = new ProgressCircle(18);
        circle->setObjectName(wanted);
        circle->setAccessibleName(QStringLiteral("Apagando"));
        setAction(circle);
    } else if (usage_.appRunning) {
        QPushButton *quit = WidgetParts::largeButton(QStringLiteral("Sair do Docker Desktop"));
        quit->setObjectName(wanted);
        // The lambda keeps a plain pointer to the notifier, which must still exist when the button
        // is clicked.
        DockerResetNotifier *notifier = &notifier_;
        connect(quit, &QPushButton::clicked, this,
                [notifier] { startTask(notifier->quitDockerApp(), QStringLiteral("Quitting Docker Desktop")); });
        setAction(quit);
    } else {
        auto *erase = new FilledButton(QStringLiteral("Apagar tudo"), Tone::red());
        erase->setObjectName(wanted);
        // The same condition as in the early return above; the two must stay in step, or the
        // button's state would depend on how it came to be shown.
        erase->setEnabled(usage_.canResetDiskImage());
        connect(erase, &QPushButton::clicked, this, &NuclearCleanup::confirm);
        setAction(erase);
    }
}

// Asks before erasing. A further request while the alert is up is ignored, so two alerts cannot
// each start a reset.
void NuclearCleanup::confirm() {
    if (confirmation_ && confirmation_->isVisible()) return;
    AlertDialog::Options options;
    options.icon = MaterialIcon::deleteForever;
    options.iconTone = Tone::red();
    options.iconSize = 40;
    options.title = QStringLiteral("Apagar o disco virtual do Docker?");
    // The size is fixed into the text at this moment; a later setUsage() does not alter an alert
    // that is already open.
    options.message = QStringLiteral("Vai apagar ") + usage_.formattedActual()
                      + QStringLiteral(" com TODAS as imagens, containers, volumes nomeados (bancos de dados locais!) e "
                                       "o cache de build deste Mac.\n\nISSO NÃO PODE SER DESFEITO. O Docker Desktop cria "
                                       "um disco novo e vazio no próximo início.");
    options.confirmText = QStringLiteral("Apagar tudo");
    options.confirmStyle = AlertDialog::ConfirmStyle::destructive;
    // Nothing irreversible happens on a key press: Return, like Escape, backs out.
    options.returnKey = AlertDialog::KeyAction::cancel;
    options.escapeKey = AlertDialog::KeyAction::cancel;
    auto *alert = new AlertDialog(options, this);
    alert->setObjectName(QStringLiteral("resetConfirmation"));
    DockerResetNotifier *notifier = &notifier_;
    // Only acceptance is connected, so closing the alert in any other way starts nothing.
    connect(alert, &QDialog::accepted, this,
            [notifier] { startTask(notifier->run(), QStringLiteral("Docker disk image reset")); });
    confirmation_ = alert;
    // open() returns at once instead of waiting for an answer, so the decision arrives through the
    // signal connected above.
    alert->open();
}

} // namespace zazo
