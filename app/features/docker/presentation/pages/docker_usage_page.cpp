/*
 * Shows one Docker measurement as a page that is loading, failed, empty or filled with sections.
 * render() reads the provider's value and compares the wanted state with shown_: content is built
 * only when the state changes, or when the error text does, and otherwise the existing sections
 * receive the new figures. showContent makes each swap, so shown_ and the visible widget change
 * together. The toolbar button and the error view's retry both lead to measureAgain, which touches
 * no widget itself.
 */
#include "features/docker/presentation/pages/docker_usage_page.h"

#include "core/state/consumer.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/docker/presentation/widgets/docker_cleanup_section.h"
#include "features/docker/presentation/widgets/docker_footprint_card.h"
#include "features/docker/presentation/widgets/docker_inventory_view.h"
#include "features/docker/presentation/widgets/docker_relocation_notice.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"
#include "widgets/widget_parts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

// refreshAction_ is created through toolbar_, so toolbar_ must stay declared before it in the
// class. contentLayout_ is null until the body below sets it.
DockerUsagePage::DockerUsagePage(ProviderContainer &container, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })),
      toolbar_(new PageToolbar(QStringLiteral("Docker"))),
      refreshAction_(toolbar_->addAction(MaterialIcon::refresh, QStringLiteral("Atualizar"),
                                         QStringLiteral("Recalcular uso de disco"))),
      contentLayout_(nullptr) {
    setObjectName(QStringLiteral("dockerUsagePage"));
    refreshAction_->setObjectName(QStringLiteral("refreshAction"));
    connect(refreshAction_, &QAction::triggered, this, &DockerUsagePage::measureAgain);

    QVBoxLayout *page = toolbar_->placeAtTopOf(*this);
    auto *body = new QWidget;
    contentLayout_ = new QVBoxLayout(body);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    page->addWidget(body, 1);
    // Must come last, because render() puts its content into contentLayout_.
    render();
}


void DockerUsagePage::render() {
    const AsyncValue<DockerUsageEntity> usage = consumer_->watch(dockerUsageProvider);
    // One measurement at a time: the button comes back when the figures do.
    refreshAction_->setEnabled(!usage.isLoading());
    toolbar_->setWorking(usage.isRefreshing());

    usage.when(
        [&] {
            // shown_ starts as nothing, so the first pass always builds content; later passes in
            // the same state leave the widget alone.
            if (shown_ != Shown::loading) showContent(Shown::loading, loading());
        },
        [&](const std::exception_ptr &error) {
            const QString failure = failureText(error);
            // A repeated failure with the same text keeps the view in place; a different text
            // rebuilds it.
            if (shown_ != Shown::error || failure != shownFailure_) {
                shownFailure_ = failure;
                showContent(Shown::error, buildError(failure));
            }
        },
        [&](const DockerUsageEntity &value) {
            if (!value.installed) {
                if (shown_ != Shown::empty) showContent(Shown::empty, buildEmpty());
                return;
            }
            // footprint_ is a QPointer and turns null when its widget is deleted. The four
            // sections are built together in one column, so this one check stands for them all
            // before they are updated below.
            if (shown_ != Shown::sections || !footprint_) {
                showContent(Shown::sections, buildSections(value));
                return;
            }
            // All four must get the same value, or the page would mix figures from two
            // measurements.
            footprint_->setUsage(value);
            inventory_->setUsage(value);
            cleanup_->setUsage(value);
            relocation_->setUsage(value);
        });
}

// Call this rather than replacing the content directly: a shown_ that lags behind would make
// render() skip a needed rebuild or update sections that are not on screen.
void DockerUsagePage::showContent(Shown shown, QWidget *content) {
    shown_ = shown;
    replaceContent(*contentLayout_, content_, content);
}

QWidget *DockerUsagePage::buildError(const QString &failureText) {
    return errorState(QStringLiteral("Erro ao inspecionar o Docker: ") + failureText, true, [this] { measureAgain(); });
}

QWidget *DockerUsagePage::buildEmpty() {
    return emptyState(MaterialIcon::inventory2, 48, QStringLiteral("Docker"),
                      QStringLiteral("Docker não encontrado neste Mac."),
                      QStringLiteral("Instale o Docker Desktop ou o Colima para ver o uso de disco."));
}

// Builds the scrolling column and stores the section pointers that render() later uses for
// updates. The widgets start without a parent and get one from the layouts and the scroll area. A
// new section needs its pointer set here and its setUsage call in render().
QWidget *DockerUsagePage::buildSections(const DockerUsageEntity &usage) {
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("dockerScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, which it must since the horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("dockerSections"));
    auto *layout = new QVBoxLayout(column);
    // The cards draw their shadow inside their own margins; these margins leave the rest.
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(12);
    footprint_ = new DockerFootprintCard(usage);
    layout->addWidget(footprint_);
    inventory_ = new DockerInventoryView(consumer_->container(), usage);
    layout->addWidget(inventory_);
    // The cards draw their panel inside a margin kept for the shadow; the flat panels line up
    // with it.
    const auto addFlat = [layout](QWidget *panel) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(CardFrame::kShadowInset, 0, CardFrame::kShadowInset, 0);
        row->addWidget(panel);
        layout->addLayout(row);
    };
    cleanup_ = new DockerCleanupSection(consumer_->container(), usage);
    addFlat(cleanup_);
    relocation_ = new DockerRelocationNotice(usage);
    addFlat(relocation_);
    // Takes up spare height, so a tall window leaves the sections at the top instead of stretching
    // them.
    layout->addStretch(1);
    // The column has its layout by now; Qt does not show a scroll area's widget whose layout is
    // added after this call.
    scroll->setWidget(column);
    return scroll;
}

// Only invalidates the provider; the screen changes when render() next reads it.
void DockerUsagePage::measureAgain() { consumer_->container().invalidate(dockerUsageProvider); }

} // namespace zazo
