#include "features/docker/presentation/widgets/docker_cleanup_section.h"

#include "features/docker/presentation/widgets/nuclear_cleanup.h"
#include "features/docker/presentation/widgets/safe_cleanup.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {
namespace {
QString leadText(const DockerUsageEntity &usage) {
    return QStringLiteral("O disco virtual ocupa ") + usage.formattedActual() + QStringLiteral(". Duas formas de reduzir:");
}
} // namespace

DockerCleanupSection::DockerCleanupSection(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent)
    : TintedPanel(QColor(), 12, parent),
      title_(WidgetParts::text(QStringLiteral("Liberar espaço"), QColor(), QFont::Bold, 2)),
      lead_(WidgetParts::text(leadText(usage), QColor())), divider_(new TintedPanel(QColor())),
      safe_(new SafeCleanup(container, usage)), nuclear_(new NuclearCleanup(container, usage)) {
    setObjectName(QStringLiteral("dockerCleanupSection"));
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
    divider_->setFixedHeight(1);
    column->addWidget(divider_);
    column->addSpacing(4);
    column->addWidget(nuclear_);
    restyle();
}

void DockerCleanupSection::setUsage(const DockerUsageEntity &usage) {
    lead_->setText(leadText(usage));
    safe_->setUsage(usage);
    nuclear_->setUsage(usage);
}

void DockerCleanupSection::changeEvent(QEvent *event) {
    TintedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) restyle();
}

void DockerCleanupSection::restyle() {
    setColor(SystemColors::withOpacity(SystemColors::grey(palette()), 0.10));
    divider_->setColor(SystemColors::withOpacity(WidgetParts::dividerColor(*this), 0.15));
    const auto recolour = [](QLabel &label, const QColor &color) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, color);
        label.setPalette(palette);
    };
    recolour(*title_, WidgetParts::textColor(*this));
    recolour(*lead_, WidgetParts::textColor(*this, 0.8));
}

} // namespace zazo
