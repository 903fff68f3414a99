#include "features/docker/presentation/widgets/safe_cleanup.h"

#include "core/async/started_task.h"
#include "core/state/consumer.h"
#include "features/docker/presentation/providers/docker_prune_notifier.h"
#include "widgets/alert_dialog.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QPushButton>

namespace zazo {

SafeCleanup::SafeCleanup(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent)
    : DockerOptionRow(QStringLiteral("1 · SEGURA"), Tone::green(), QStringLiteral("Limpeza segura"),
                      parent),
      consumer_(new Consumer(this, container, [this] { render(); })), usage_(usage) {
    setObjectName(QStringLiteral("safeCleanup"));
    setDescription(QStringLiteral("Remove cache de build, imagens sem uso (dangling) e containers parados. Mantém "
                                  "volumes (bancos de dados) e imagens em uso."));
    render();
}

void SafeCleanup::setUsage(const DockerUsageEntity &usage) {
    if (usage == usage_) return;
    usage_ = usage;
    render();
}


void SafeCleanup::render() {
    const DockerPruneState prune = consumer_->watch(dockerPruneProvider);
    const qint64 reclaimable = usage_.reclaimableBytes();
    if (prune.result && prune.result->failure)
        setStatus(QStringLiteral("Falha na limpeza: ") + *prune.result->failure, Tone::orange());
    else if (prune.result)
        setStatus(QStringLiteral("Liberado: ") + DockerUsageEntity::formatBytes(prune.result->freedBytes));
    else if (!usage_.engineReachable) setStatus(QStringLiteral("Inicie o Docker Desktop para usar esta opção."));
    else if (reclaimable <= 0) setStatus(QStringLiteral("Nada a recuperar no momento."));
    else setStatus(QLatin1Char('~') + DockerUsageEntity::formatBytes(reclaimable) + QStringLiteral(" recuperáveis agora."));

    if (prune.running) {
        if (!qobject_cast<ProgressCircle *>(action())) {
            auto *circle = new ProgressCircle(18);
            circle->setObjectName(QStringLiteral("pruneProgress"));
            circle->setAccessibleName(QStringLiteral("Limpando"));
            setAction(circle);
        }
        return;
    }
    auto *button = qobject_cast<QPushButton *>(action());
    if (!button) {
        button = WidgetParts::largeButton(QStringLiteral("Limpar"));
        button->setObjectName(QStringLiteral("pruneButton"));
        connect(button, &QPushButton::clicked, this, &SafeCleanup::confirm);
        setAction(button);
    }
    button->setEnabled(usage_.engineReachable && reclaimable > 0);
}

void SafeCleanup::confirm() {
    if (confirmation_ && confirmation_->isVisible()) return;
    AlertDialog::Options options;
    options.icon = MaterialIcon::cleaningServices;
    options.iconTone = Tone::blue();
    options.iconSize = 40;
    options.title = QStringLiteral("Executar limpeza segura?");
    // The figure of the measurement on screen as the alert opens.
    options.message = QStringLiteral("Roda \"docker system prune -f\": remove containers parados, redes órfãs, imagens "
                                     "dangling e cache de build. Volumes e imagens com tag em uso ficam intactos.\n\n"
                                     "Recuperável: ")
                      + usage_.formattedReclaimable() + QLatin1Char('.');
    options.confirmText = QStringLiteral("Limpar");
    auto *alert = new AlertDialog(options, this);
    alert->setObjectName(QStringLiteral("pruneConfirmation"));
    ProviderContainer &container = consumer_->container();
    connect(alert, &QDialog::accepted, this, [&container] {
        startTask(container.notifier(dockerPruneProvider).run(), QStringLiteral("Docker prune"));
    });
    confirmation_ = alert;
    alert->open();
}

} // namespace zazo
