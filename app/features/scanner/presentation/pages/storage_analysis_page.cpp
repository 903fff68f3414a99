#include "features/scanner/presentation/pages/storage_analysis_page.h"

#include "features/disk/presentation/widgets/disk_devices_list_widget.h"
#include "features/disk/presentation/widgets/main_disk_card_widget.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zazo {

StorageAnalysisPage::StorageAnalysisPage(ProviderContainer &container, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("storageAnalysisPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("storageAnalysisScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setBackgroundRole(QPalette::Window);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    outer->addWidget(scroll);

    auto *body = new QWidget;
    body->setBackgroundRole(QPalette::Window);
    content_ = new QVBoxLayout(body);
    // The cards draw their shadow inside their own margins; these margins leave the rest.
    content_->setContentsMargins(18, 14, 18, 18);
    content_->setSpacing(10);
    content_->addWidget(new MainDiskCardWidget(container));
    content_->addWidget(new DiskDevicesListWidget(container));
    content_->addStretch(1);
    scroll->setWidget(body);
}

} // namespace zazo
