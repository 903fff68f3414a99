/*
 * Stacks the lead text, the safe cleanup, a thin divider and the nuclear cleanup in one panel. The
 * container is only passed on to the two cleanups; the section itself watches nothing. Its owner
 * has to push each new measurement through setUsage, which hands it to all the parts that show it.
 */
#include "features/docker/presentation/widgets/docker_cleanup_section.h"

#include "features/docker/presentation/widgets/nuclear_cleanup.h"
#include "features/docker/presentation/widgets/safe_cleanup.h"
#include "widgets/widget_parts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zazo {
namespace {
// Shared by the constructor and setUsage, so the sentence reads the same at first and after an
// update.
QString leadText(const DockerUsageEntity &usage) {
    return QStringLiteral("O disco virtual ocupa ") + usage.formattedActual() + QStringLiteral(". Duas formas de reduzir:");
}
} // namespace

DockerCleanupSection::DockerCleanupSection(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent)
    : TintedPanel(Tone::grey(0.10), 12, parent),
      title_(WidgetParts::text(QStringLiteral("Liberar espaço"), Tone::text(), QFont::Bold, 2)),
      lead_(WidgetParts::text(leadText(usage), Tone::text(0.8))), divider_(new TintedPanel(Tone::grey(0.15))),
      safe_(new SafeCleanup(container, usage)), nuclear_(new NuclearCleanup(container, usage)) {
    setObjectName(QStringLiteral("dockerCleanupSection"));
    // The child widgets were created without a parent; adding them to this layout makes the
    // section their owner.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    title_->setObjectName(QStringLiteral("cleanupTitle"));
    column->addWidget(title_);
    lead_->setObjectName(QStringLiteral("cleanupLead"));
    lead_->setWordWrap(true);
    column->addWidget(lead_);
    column->addSpacing(6);
    column->addWidget(safe_);
    column->addSpacing(4);
    // One pixel high: the panel serves as a line.
    divider_->setFixedHeight(1);
    column->addWidget(divider_);
    column->addSpacing(4);
    column->addWidget(nuclear_);
}

void DockerCleanupSection::setUsage(const DockerUsageEntity &usage) {
    lead_->setText(leadText(usage));
    safe_->setUsage(usage);
    nuclear_->setUsage(usage);
}

} // namespace zazo
