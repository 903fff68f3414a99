/*
 * Draws the card that lists the mounted volumes, rebuilding its whole content from the provider's
 * current state on each render. The state becomes a header plus one body: a loading sign, an error
 * with a retry button, or the list of rows. The finished tree then replaces the previous one
 * inside the card's own layout. Nothing is updated in place, so the builders keep no pointers to
 * the widgets they make. A press on retry only invalidates the provider; the new state reaches the
 * screen through render().
 */
#include "features/disk/presentation/widgets/disk_devices_list_widget.h"

#include "core/state/consumer.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/disk/presentation/widgets/device_title_line.h"
#include "features/disk/presentation/widgets/disk_device_type_style.h"
#include "features/disk/presentation/widgets/usage_level_color.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/usage_bar.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

// The consumer gets render() as its callback, and render() needs both consumer_ and layout_. The
// first call is therefore made in the body, once both members are set, and it also makes the first
// watch() on the provider.
DiskDevicesListWidget::DiskDevicesListWidget(ProviderContainer &container, QWidget *parent)
    : CardFrame(parent), consumer_(new Consumer(this, container, [this] { render(); })),
      layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("diskDevicesCard"));
    layout_->setContentsMargins(20, 18, 20, 18);
    render();
}


// Builds the new content completely under a parentless widget before touching the card, so the old
// content stays in the layout until the replacement is ready.
void DiskDevicesListWidget::render() {
    const AsyncValue<QList<DiskDeviceEntity>> devices = consumer_->watch(diskDevicesProvider);

    auto *next = new QWidget;
    auto *column = new QVBoxLayout(next);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Null stands for "no list to count", which covers both loading and error. Otherwise the
    // pointer is borrowed for the buildHeader() call below and must not be stored, because the
    // state it comes from is local to this render.
    const QList<DiskDeviceEntity> *shown = devices.when(
        []() -> const QList<DiskDeviceEntity> * { return nullptr; },
        [](const std::exception_ptr &) -> const QList<DiskDeviceEntity> * { return nullptr; },
        [](const QList<DiskDeviceEntity> &list) { return &list; });
    // The header shows a refresh in progress only when there is a list on screen. While an error
    // is shown, the disabled retry button tells the same thing.
    column->addWidget(buildHeader(shown, devices.isRefreshing() && shown));
    column->addWidget(devices.when(
        [] { return loading(); },
        [&](const std::exception_ptr &error) { return buildError(failureText(error), devices.isRefreshing()); },
        [&](const QList<DiskDeviceEntity> &list) { return buildList(list); }));

    // content_ is a QPointer, so it turns null by itself if the widget it follows is destroyed,
    // instead of dangling.
    replaceContent(*layout_, content_, next);
}

// `devices` may be null, and then the count badge is left out. An empty list is not null: it gets
// a badge reading "0 volumes".
QWidget *DiskDevicesListWidget::buildHeader(const QList<DiskDeviceEntity> *devices, bool refreshing) {
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(icon(MaterialIcon::devices, 22, Tone::text(0.85), QStringLiteral("Dispositivos")));
    // On a narrow card the title is cut; the count beside it stays whole.
    auto *title = elidedText(QStringLiteral("Dispositivos e Volumes Montados"), Tone::text(), QFont::Bold, 2);
    title->setObjectName(QStringLiteral("devicesTitle"));
    row->addWidget(title);
    row->addStretch(1);
    if (refreshing) row->addWidget(workingIndicator());
    if (devices) {
        // Every entry counts, whatever its kind; there is no singular form.
        const QColor tint = SystemColors::kOpaqueBlue;
        auto *badge = new TintedPanel(SystemColors::withOpacity(tint, 0.12), 10);
        badge->setObjectName(QStringLiteral("countBadge"));
        // Fixed in both directions, the badge keeps the size its text asks for and the title has
        // to give up the width.
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *badgeLayout = new QHBoxLayout(badge);
        badgeLayout->setContentsMargins(10, 3, 10, 3);
        auto *count = text(QString::number(devices->size()) + QStringLiteral(" volumes"), tint, QFont::DemiBold, -1);
        count->setObjectName(QStringLiteral("countText"));
        badgeLayout->addWidget(count);
        row->addWidget(badge);
    }
    return header;
}

// The message wraps and can be selected, so a long failure text stays readable and can be copied.
// `retrying` decides only whether the button accepts a press.
QWidget *DiskDevicesListWidget::buildError(const QString &failureText, bool retrying) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *message = text(QStringLiteral("Erro ao listar dispositivos: ") + failureText, Tone::red());
    message->setObjectName(QStringLiteral("errorText"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);

    auto *retryRow = new QHBoxLayout;
    QPushButton *retryButton = WidgetParts::retryButton(true);
    // A retry already under way: the press has been heard.
    retryButton->setEnabled(!retrying);
    // The card is the context object, so the connection ends with the card as well as with the
    // button, which is replaced on a later render.
    connect(retryButton, &QPushButton::clicked, this,
            [this] { consumer_->container().invalidate(diskDevicesProvider); });
    retryRow->addWidget(retryButton);
    retryRow->addStretch(1);
    column->addLayout(retryRow);
    return box;
}

// Rows are added in the order the provider gives them, with no sorting or filtering here. An empty
// list gets a centred sentence instead of rows.
QWidget *DiskDevicesListWidget::buildList(const QList<DiskDeviceEntity> &devices) {
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (devices.isEmpty()) {
        auto *empty = text(QStringLiteral("Nenhum dispositivo montado encontrado."), Tone::text(0.7));
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 16, 0, 16);
        column->addWidget(empty);
        return list;
    }
    for (qsizetype i = 0; i < devices.size(); ++i) {
        // The divider goes before every row but the first, so three rows get two dividers and a
        // single row gets none.
        if (i > 0) {
            auto *divider = new TintedPanel(Tone::grey(0.25));
            divider->setFixedHeight(1);
            column->addWidget(divider);
        }
        column->addWidget(buildDeviceRow(devices.at(i)));
    }
    return list;
}

// One tone, chosen from the used fraction, colours the icon, the badge and the bar. At 0.8 all
// three are orange, while the name and the figures keep the ordinary text tone.
QWidget *DiskDevicesListWidget::buildDeviceRow(const DiskDeviceEntity &device) {
    const Tone level = usageLevelColor(device.usedFraction);
    auto *rowWidget = new QWidget;
    rowWidget->setObjectName(QStringLiteral("deviceRow"));
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(12);

    // The icon's accessible name is the same text as the badge, so the kind is still announced
    // when the title line has no room for the badge.
    auto *typeIcon = iconSquare(deviceTypeIcon(device.type), 20, level,
                                Tone::grey(0.15), 34,
                                deviceTypeBadgeText(device.type));
    typeIcon->setObjectName(QStringLiteral("typeIcon"));
    row->addWidget(typeIcon, 0, Qt::AlignVCenter);

    // The middle column takes what is left and gives way first: long names are cut, then the
    // kind badge, while the figures at the right always stay whole.
    auto *middle = new QVBoxLayout;
    middle->setSpacing(3);
    auto *name = elidedText(device.displayName, Tone::text(), QFont::DemiBold);
    name->setObjectName(QStringLiteral("deviceName"));

    auto *badge = new TintedPanel(level.withOpacity(0.12), 4);
    badge->setObjectName(QStringLiteral("typeBadge"));
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(6, 1, 6, 1);
    auto *badgeText = elidedText(deviceTypeBadgeText(device.type), level, QFont::Bold);
    // font() gives a read-only reference, so the size is changed on a copy that is then set back.
    // The weight chosen by elidedText() is kept.
    QFont badgeFont = badgeText->font();
    badgeFont.setPointSize(10);
    badgeText->setFont(badgeFont);
    badgeText->setObjectName(QStringLiteral("typeBadgeText"));
    badgeLayout->addWidget(badgeText);
    middle->addWidget(new DeviceTitleLine(name, badge));

    auto *secondLine = elidedText(device.filesystem + QStringLiteral(" • ") + device.mountPoint, Tone::text(0.6));
    secondLine->setObjectName(QStringLiteral("deviceDetails"));
    middle->addWidget(secondLine);
    row->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    // With used "120 GB", size "500 GB" and capacity "24%" this reads "120 GB / 500 GB (24%)". The
    // strings are shown as the entity holds them; only the bar and the tone use the numeric
    // fraction.
    auto *figures = text(device.used + QStringLiteral(" / ") + device.size + QStringLiteral(" (") + device.capacity
                             + QLatin1Char(')'),
                         Tone::text(), QFont::Bold);
    figures->setObjectName(QStringLiteral("deviceFigures"));
    figures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    right->addWidget(figures, 0, Qt::AlignRight);
    auto *bar = new UsageBar(device.usedFraction, level, Tone::grey(0.2));
    bar->setObjectName(QStringLiteral("deviceUsageBar"));
    // The same width in every row lets the bars be compared down the list.
    bar->setFixedSize(120, 6);
    bar->setAccessibleName(QStringLiteral("Em Uso: ") + device.capacity);
    right->addWidget(bar, 0, Qt::AlignRight);
    row->addLayout(right, 0);
    return rowWidget;
}

} // namespace zazo
