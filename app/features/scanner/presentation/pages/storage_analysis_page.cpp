/*
 * Builds the overview page once, in its constructor: a toolbar on top and below it a scroll area
 * holding one column of cards. The disk and trash cards come first, then a heading and the
 * analysis section. The cards and the section receive the container and fetch their own data, so
 * the page itself holds only layout and pointers for its accessors.
 */
#include "features/scanner/presentation/pages/storage_analysis_page.h"

#include "features/disk/presentation/widgets/disk_devices_list_widget.h"
#include "features/disk/presentation/widgets/main_disk_card_widget.h"
#include "features/scanner/presentation/widgets/storage_analysis_section.h"
#include "features/trash/presentation/widgets/trash_row_widget.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
QWidget *buildHeading() {
    auto *heading = new QWidget;
    heading->setObjectName(QStringLiteral("analysisHeading"));
    auto *row = new QHBoxLayout(heading);
    row->setContentsMargins(6, 12, 6, 2);
    row->setSpacing(8);
    row->addWidget(icon(MaterialIcon::pieChart, 22, Tone::text(0.85), QStringLiteral("Gráfico")));
    auto *title = elidedText(QStringLiteral("Análise de Limpeza & Caches"), Tone::text(), QFont::Bold, 2);
    title->setObjectName(QStringLiteral("analysisTitle"));
    // The stretch of 1 gives the title all the width the icon leaves.
    row->addWidget(title, 1);
    return heading;
}
} // namespace

StorageAnalysisPage::StorageAnalysisPage(ProviderContainer &container, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("storageAnalysisPage"));
    toolbar_ = new PageToolbar(QStringLiteral("Visão Geral & Armazenamento"));
    QVBoxLayout *outer = toolbar_->placeAtTopOf(*this);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("storageAnalysisScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width; with the horizontal bar switched off, a wider body
    // could not be scrolled into view.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->viewport()->setBackgroundRole(QPalette::Window);
    outer->addWidget(scroll_);

    auto *body = new QWidget;
    // QScrollArea::setWidget turns on background filling for its widget, so the body needs the
    // same role as the viewport to blend in.
    body->setBackgroundRole(QPalette::Window);
    content_ = new QVBoxLayout(body);
    // The cards draw their shadow inside their own margins; these margins leave the rest.
    content_->setContentsMargins(18, 4, 18, 18);
    content_->setSpacing(10);
    content_->addWidget(new MainDiskCardWidget(container));
    content_->addWidget(new TrashRowWidget(container));
    content_->addWidget(new DiskDevicesListWidget(container));
    content_->addWidget(buildHeading());
    // Takes the scroll area as well, which therefore has to exist before the section.
    section_ = new StorageAnalysisSection(container, scroll_);
    content_->addWidget(section_);
    // Takes up spare height, so short content stays at the top instead of spreading out.
    content_->addStretch(1);
    // Called once the layout is installed, as QScrollArea requires; the scroll area now owns the
    // body and its cards.
    scroll_->setWidget(body);
}

} // namespace zazo
