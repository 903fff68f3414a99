/*
 * Draws the main disk's card, rebuilding its content from the provider's state on each render. The
 * state selects one of three trees: a loading sign, an error with a retry button, or the full view
 * with header, usage bar and metric tiles. The chosen tree then replaces the previous one in the
 * card's layout. The buttons never change widgets themselves: they invalidate providers, and the
 * result comes back through render(). While a reload is under way the old value or error stays
 * visible with its button disabled.
 */
#include "features/disk/presentation/widgets/main_disk_card_widget.h"

#include "core/state/consumer.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/disk/presentation/widgets/usage_level_color.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/tile_grid.h"
#include "widgets/tinted_panel.h"
#include "widgets/usage_bar.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

// render() uses both members, so the first call waits for the body, when the consumer and the
// layout exist. That call also makes the first watch() on the provider.
MainDiskCardWidget::MainDiskCardWidget(ProviderContainer &container, QWidget *parent)
    : CardFrame(parent), consumer_(new Consumer(this, container, [this] { render(); })),
      layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("mainDiskCard"));
    layout_->setContentsMargins(20, 18, 20, 18);
    render();
}


// The three handlers each return a parentless widget, and just one of them supplies `next`. The
// handlers capture `space` by reference, which holds because the widget is built before this
// function returns.
void MainDiskCardWidget::render() {
    const AsyncValue<DiskSpaceEntity> space = consumer_->watch(mainDiskSpaceProvider);
    QWidget *next = space.when([] { return loading(); },
                               [&](const std::exception_ptr &error) {
                                   return buildError(failureText(error), space.isRefreshing());
                               },
                               [&](const DiskSpaceEntity &value) { return buildContent(value, space.isRefreshing()); });
    // The old tree is swapped out only after the new one is complete. content_ follows the current
    // tree and turns null by itself if that widget is destroyed.
    replaceContent(*layout_, content_, next);
}

// The title is a fixed sentence and the failure's own text goes below it, wrapped and selectable
// so that it can be copied.
QWidget *MainDiskCardWidget::buildError(const QString &failureText, bool retrying) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(icon(MaterialIcon::errorIcon, 22, Tone::red(), QStringLiteral("Erro")));
    // Wraps rather than widening the card past a narrow window.
    auto *title =
        text(QStringLiteral("Erro ao obter informações do disco principal"), Tone::text(), QFont::Bold, 1);
    title->setWordWrap(true);
    // The stretch gives the title all the width beside the icon, which is the width it wraps to.
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto *message = text(failureText, Tone::text(0.8));
    message->setObjectName(QStringLiteral("errorText"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);

    auto *retryRow = new QHBoxLayout;
    QPushButton *retryButton = WidgetParts::retryButton(false);
    // A retry already under way: the press has been heard.
    retryButton->setEnabled(!retrying);
    connect(retryButton, &QPushButton::clicked, this, &MainDiskCardWidget::retry);
    retryRow->addWidget(retryButton);
    retryRow->addStretch(1);
    column->addLayout(retryRow);
    return box;
}

QWidget *MainDiskCardWidget::buildContent(const DiskSpaceEntity &space, bool refreshing) {
    const Tone level = usageLevelColor(space.usedFraction);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *driveSquare = iconSquare(MaterialIcon::storage, 26, level, level.withOpacity(0.12), 44,
                                   QStringLiteral("Disco"));
    driveSquare->setObjectName(QStringLiteral("driveIcon"));
    header->addWidget(driveSquare);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    // On a narrow card both lines are cut; the refresh button beside them stays.
    auto *title = elidedText(QStringLiteral("Disco Principal (Macintosh HD)"), Tone::text(), QFont::Bold, 3);
    title->setObjectName(QStringLiteral("mainDiskTitle"));
    titles->addWidget(title);
    // With mount point "/" and file system "apfs" this reads "Ponto de montagem: / • apfs".
    auto *mountLine = elidedText(QStringLiteral("Ponto de montagem: ") + space.mountPoint + QStringLiteral(" • ")
                                     + space.filesystem,
                                 Tone::text(0.7));
    mountLine->setObjectName(QStringLiteral("mountLine"));
    titles->addWidget(mountLine);
    header->addLayout(titles, 1);

    auto *refreshButton = new QToolButton;
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setAutoRaise(true);
    // The button's text is a single code from the icon font, so the font must be set along with
    // it. That code means nothing when read aloud or seen in another font, hence the accessible
    // name and tooltip.
    refreshButton->setText(MaterialIcon::glyph(MaterialIcon::refresh));
    refreshButton->setFont(MaterialIcon::font(20));
    refreshButton->setAccessibleName(QStringLiteral("Atualizar"));
    refreshButton->setToolTip(QStringLiteral("Atualizar"));
    refreshButton->setAccessibleDescription(QStringLiteral("Atualizar"));
    // Disabled during a reload, so further presses cannot invalidate the providers again before
    // the first answer arrives.
    refreshButton->setEnabled(!refreshing);
    connect(refreshButton, &QToolButton::clicked, this, &MainDiskCardWidget::refresh);
    // The indicator goes in before the button, so it takes its width from the titles and the
    // button keeps its place at the right edge.
    if (refreshing) header->addWidget(workingIndicator(), 0, Qt::AlignTop);
    header->addWidget(refreshButton, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *bar = new UsageBar(space.usedFraction, level, Tone::grey(0.2));
    bar->setObjectName(QStringLiteral("usageBar"));
    // Only the height is fixed; the bar's width follows the card.
    bar->setFixedHeight(12);
    bar->setAccessibleName(QStringLiteral("Em Uso: ") + space.capacity);
    column->addWidget(bar);

    // Three across where they fit; fewer to a row as the card narrows.
    auto *tiles = new TileGrid(12);
    tiles->setObjectName(QStringLiteral("metricTiles"));
    tiles->addTile(buildMetricItem(Tone::text(), MaterialIcon::pieChartOutlined, QStringLiteral("Espaço Total"),
                                   space.size));
    // The percentage belongs to the label and the amount to the value: capacity "45%" gives "Em
    // Uso (45%)" above the used size.
    tiles->addTile(buildMetricItem(level, MaterialIcon::dataUsage,
                                   QStringLiteral("Em Uso (") + space.capacity + QLatin1Char(')'), space.used));
    tiles->addTile(buildMetricItem(Tone::green(), MaterialIcon::checkCircle,
                                   QStringLiteral("Disponível"), space.available));
    column->addWidget(tiles);
    return box;
}

// Builds one tile: an icon beside a small label with the larger value under it. `color` serves the
// icon, the value and, at 0.08 opacity, the background. The label doubles as the icon's accessible
// name.
QWidget *MainDiskCardWidget::buildMetricItem(Tone color, char16_t iconCode, const QString &label,
                                             const QString &value) {
    auto *tile = new TintedPanel(color.withOpacity(0.08), 10);
    tile->setObjectName(QStringLiteral("metricTile"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(icon(iconCode, 24, color, label), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *labelText = text(label, Tone::text(0.7), QFont::Normal, -1);
    labelText->setObjectName(QStringLiteral("metricLabel"));
    texts->addWidget(labelText);
    auto *valueText = text(value, color, QFont::Bold, 4);
    valueText->setObjectName(QStringLiteral("metricValue"));
    texts->addWidget(valueText);
    row->addLayout(texts, 1);
    return tile;
}

// Invalidates both providers, unlike retry(), so the figures here and the matching row in the
// device list are reloaded together.
void MainDiskCardWidget::refresh() {
    // Both cards reload: the root volume and the list it belongs to.
    consumer_->container().invalidate(mainDiskSpaceProvider);
    consumer_->container().invalidate(diskDevicesProvider);
}

// Asks again only for the volume that failed; the device list has its own retry and keeps what it
// shows.
void MainDiskCardWidget::retry() { consumer_->container().invalidate(mainDiskSpaceProvider); }

} // namespace zazo
