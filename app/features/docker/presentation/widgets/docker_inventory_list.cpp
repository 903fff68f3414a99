/*
 * Shows Docker's volumes, images and containers as one flat list with a heading row before each
 * group. The model flattens the inventory into rows holding a kind of entry and a position in its
 * source list, and works out texts and warnings on demand. The delegate reads them through roles
 * and paints each row by hand, so no widget exists per item. The view fixes its own height to the
 * sum of its rows and leaves scrolling to the page. sizeHint and that sum must therefore use the
 * same height constants.
 */
#include "features/docker/presentation/widgets/docker_inventory_list.h"

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "features/docker/presentation/widgets/docker_style.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace zazo {

namespace {
constexpr int kDot = 8;
// 8 for the dot and 8 of space put the text 16 pixels from the left edge.
constexpr int kIndent = kDot + 8; // items line up with their group's title
constexpr int kWarnGlyph = 15;
constexpr int kGap = 12;
const QString kSeparator = QStringLiteral(" · ");

// Paints both kinds of row from model roles alone; it keeps no state, so one instance serves the
// whole list.
class InventoryRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override {
        // Only the height matters to the view's fixed size; painting follows option.rect, not this
        // width of 200.
        return {200, isHeading(index) ? DockerInventoryList::kHeadingHeight : DockerInventoryList::kItemHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The view uses the same painter for other rows, so font, pen, brush and antialiasing must
        // not leak out of this one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (isHeading(index)) paintHeading(*painter, option, index);
        else paintItem(*painter, option, index);
        painter->restore();
    }

private:
    static bool isHeading(const QModelIndex &index) {
        return index.data(DockerInventoryListModel::KindRole).toInt()
               == int(DockerInventoryListModel::Kind::heading);
    }

    static QColor dotColor(const QPalette &palette, DockerInventoryListModel::Dot dot) {
        switch (dot) {
        case DockerInventoryListModel::Dot::red: return SystemColors::red(palette);
        case DockerInventoryListModel::Dot::blue: return kDockerBlue;
        case DockerInventoryListModel::Dot::grey: return SystemColors::grey(palette);
        }
        // Reached only by a number outside the enum, possible because the role's integer is cast
        // without a check.
        return SystemColors::grey(palette);
    }

    // The heading sits low in its row, so that each group is set apart from the one above.
    static void paintHeading(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        const QPalette &palette = option.palette;
        // Takes 10 pixels off the top and 2 off the bottom; everything below is placed within what
        // remains.
        const QRect line = option.rect.adjusted(0, 10, 0, -2);
        const auto dot = DockerInventoryListModel::Dot(index.data(DockerInventoryListModel::DotRole).toInt());
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColor(palette, dot));
        painter.drawEllipse(QRectF(line.left() + 0.5, line.center().y() - kDot / 2.0 + 1, kDot, kDot));

        const QFont bold = WidgetParts::adjustedFont(option.font, QFont::Bold);
        const QString title = index.data(Qt::DisplayRole).toString();
        // Measured in the bold font it is drawn with; the regular font would give a different
        // width and misplace the subtitle.
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        painter.setFont(bold);
        painter.setPen(palette.color(QPalette::WindowText));
        const int left = line.left() + kIndent;
        painter.drawText(QRect(left, line.top(), titleWidth, line.height()), Qt::AlignVCenter | Qt::AlignLeft, title);

        const int subtitleLeft = left + titleWidth + 8;
        // A long title in a narrow list could make this negative, so it stops at zero.
        const int subtitleWidth = std::max(0, line.right() - subtitleLeft);
        painter.setFont(option.font);
        painter.setPen(Tone::text(0.7).resolve(palette));
        painter.drawText(QRect(subtitleLeft, line.top(), subtitleWidth, line.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(option.font).elidedText(index.data(DockerInventoryListModel::DetailRole).toString(),
                                                              Qt::ElideRight, subtitleWidth));
    }

    // Works inwards from both ends: warning glyph at the left, full value at the right, then name
    // and detail elided into the space between. The value is never shortened.
    static void paintItem(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        const QPalette &palette = option.palette;
        const QRect row = option.rect.adjusted(0, 3, 0, -3);
        const bool warn = index.data(DockerInventoryListModel::WarnRole).toBool();
        const QColor orange = SystemColors::orange(palette);
        int left = row.left() + kIndent;
        if (warn) {
            MaterialIcon::paint(painter, QRect(left, row.center().y() - kWarnGlyph / 2, kWarnGlyph, kWarnGlyph),
                                MaterialIcon::warning, orange);
            // Moves both text lines past the glyph, from 16 to 16 + 15 + 6 = 37 pixels from the
            // left edge.
            left += kWarnGlyph + 6;
        }

        const QFont bold = WidgetParts::adjustedFont(option.font, QFont::Bold);
        const QString value = index.data(DockerInventoryListModel::ValueRole).toString();
        const int valueWidth = QFontMetrics(bold).horizontalAdvance(value);
        // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 to 199, a value
        // 50 wide starts at 150 and ends at 199.
        const int valueLeft = row.right() - valueWidth + 1;
        painter.setFont(bold);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(valueLeft, row.top(), valueWidth, row.height()), Qt::AlignVCenter | Qt::AlignRight, value);

        // With the value at 150 and a gap of 12, the text gets 122 pixels from 16, or 101 after a
        // warning glyph.
        const int textWidth = std::max(0, valueLeft - kGap - left);
        const QRect nameLine(left, row.top(), textWidth, row.height() / 2);
        // The lower half takes the odd pixel: a height of 37 splits into 18 and 19. The name sits
        // at the bottom of its half and the detail at the top of its own, so they meet in the
        // middle.
        const QRect detailLine(left, row.top() + row.height() / 2, textWidth, row.height() - row.height() / 2);
        painter.setFont(option.font);
        painter.drawText(nameLine, Qt::AlignBottom | Qt::AlignLeft,
                         QFontMetrics(option.font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                              textWidth));
        const QFont small = WidgetParts::adjustedFont(option.font, QFont::Normal, -1.5);
        painter.setFont(small);
        // A warning colours only the detail line and the glyph; the name keeps the normal text
        // colour set for the value.
        painter.setPen(warn ? orange : Tone::text(0.7 * 0.7).resolve(palette));
        painter.drawText(detailLine, Qt::AlignTop | Qt::AlignLeft,
                         QFontMetrics(small).elidedText(index.data(DockerInventoryListModel::DetailRole).toString(),
                                                        Qt::ElideRight, textWidth));
    }
};
} // namespace

DockerInventoryListModel::DockerInventoryListModel(QObject *parent) : QAbstractListModel(parent) {}

// Returns whether the rows were rebuilt, which tells the view whether to recompute its height.
bool DockerInventoryListModel::setInventory(const DockerInventoryEntity &inventory) {
    // A first inventory that is empty equals the default one, yet the headings still have to be
    // created. The check for rows lets that call through; afterwards there are always at least
    // two.
    if (inventory == inventory_ && !rows_.empty()) return false;
    // Inventory and rows change together inside the reset, because each row is a position in the
    // inventory's lists and would point at the wrong item otherwise.
    beginResetModel();
    inventory_ = inventory;
    rows_.clear();
    // Three is the most headings there can be; without containers one place stays unused.
    rows_.reserve(3 + inventory.volumes.size() + inventory.images.size() + inventory.containers.size());
    const auto group = [this](Entry heading, Entry item, qsizetype count) {
        // Index -1 marks a heading; items count from 0 within their own list. Two volumes give -1,
        // 0, 1.
        rows_.push_back({heading, -1});
        for (int i = 0; i < count; ++i) rows_.push_back({item, i});
    };
    group(Entry::volumesHeading, Entry::volume, inventory.volumes.size());
    group(Entry::imagesHeading, Entry::image, inventory.images.size());
    // Volumes and images keep their heading even when empty; containers get one only if there are
    // some. headingCount must follow the same rule.
    if (!inventory.containers.isEmpty())
        group(Entry::containersHeading, Entry::container, inventory.containers.size());
    endResetModel();
    return true;
}

int DockerInventoryListModel::headingCount() const { return inventory_.containers.isEmpty() ? 2 : 3; }

int DockerInventoryListModel::rowCount(const QModelIndex &parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant DockerInventoryListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row &row = rows_[std::size_t(index.row())];
    const bool heading = row.index < 0;
    switch (role) {
    case Qt::DisplayRole: return title(row);
    case DetailRole: return detail(row);
    case ValueRole: return value(row);
    case WarnRole: return warns(row);
    case KindRole: return int(heading ? Kind::heading : Kind::item);
    case DotRole:
        // Items fall through to grey as well, but only headings are painted with a dot.
        return int(row.entry == Entry::volumesHeading  ? Dot::red
                   : row.entry == Entry::imagesHeading ? Dot::blue
                                                       : Dot::grey);
    // The name may be cut on screen; the tooltip and what assistive technology reads are whole.
    case Qt::ToolTipRole: return heading ? QVariant() : QVariant(title(row));
    case Qt::AccessibleTextRole: {
        QStringList parts{title(row), detail(row)};
        // An item reads as name, size, detail; a heading has no value, so it reads as title and
        // detail without an empty part between them.
        if (!heading) parts.insert(1, value(row));
        return parts.join(QStringLiteral(", "));
    }
    default: return {};
    }
}

// Headings are answered without touching row.index, which is -1 for them and not valid in any
// list.
QString DockerInventoryListModel::title(const Row &row) const {
    switch (row.entry) {
    case Entry::volumesHeading: return QStringLiteral("Volumes");
    case Entry::imagesHeading: return QStringLiteral("Imagens");
    case Entry::containersHeading: return QStringLiteral("Containers");
    case Entry::volume: return inventory_.volumes.at(row.index).name;
    case Entry::image: return inventory_.images.at(row.index).name();
    case Entry::container: return inventory_.containers.at(row.index).name;
    }
    return {};
}

// Volume and image headings give count and total size; the container heading gives the count
// alone.
QString DockerInventoryListModel::detail(const Row &row) const {
    switch (row.entry) {
    case Entry::volumesHeading:
        return QString::number(inventory_.volumes.size()) + kSeparator
               + DockerUsageEntity::formatBytes(inventory_.volumesBytes());
    case Entry::imagesHeading:
        return QString::number(inventory_.images.size()) + kSeparator
               + DockerUsageEntity::formatBytes(inventory_.imagesBytes());
    case Entry::containersHeading: return QString::number(inventory_.containers.size());
    case Entry::volume: {
        const DockerVolumeItem &volume = inventory_.volumes.at(row.index);
        // Zero or a negative link count reads as having no container. The database remark is added
        // either way.
        QString text = volume.links < 1 ? QStringLiteral("sem container")
                                        : QString::number(volume.links) + QStringLiteral(" container(s)");
        if (volume.looksLikeDatabase()) text += kSeparator + QStringLiteral("possível banco de dados");
        return text;
    }
    case Entry::image: {
        const DockerImageItem &image = inventory_.images.at(row.index);
        // The age is shown only for images no container uses; for the others being in use is what
        // counts.
        return image.containers < 1 ? QStringLiteral("não usada · ") + image.createdSince : QStringLiteral("em uso");
    }
    case Entry::container: {
        const DockerContainerItem &container = inventory_.containers.at(row.index);
        return container.image + kSeparator + container.status;
    }
    }
    return {};
}

QString DockerInventoryListModel::value(const Row &row) const {
    switch (row.entry) {
    case Entry::volume: return DockerUsageEntity::formatBytes(inventory_.volumes.at(row.index).size);
    case Entry::image: return DockerUsageEntity::formatBytes(inventory_.images.at(row.index).size);
    case Entry::container: return DockerUsageEntity::formatBytes(inventory_.containers.at(row.index).size);
    // Headings have no value of their own: their totals are part of the detail text.
    default: return {};
    }
}

// Uses the same test as the database remark in detail, so the warning glyph and that remark appear
// together.
bool DockerInventoryListModel::warns(const Row &row) const {
    return row.entry == Entry::volume && inventory_.volumes.at(row.index).looksLikeDatabase();
}

// Model and delegate are children of the view and are destroyed with it.
DockerInventoryList::DockerInventoryList(QWidget *parent) : QListView(parent), model_(new DockerInventoryListModel(this)) {
    setObjectName(QStringLiteral("inventoryList"));
    setAccessibleName(QStringLiteral("O que está armazenado"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read-only rows: the page's own scrolling and focus order stay as they are.
    setFocusPolicy(Qt::NoFocus);
    // No scroll bars are needed, since setInventory makes the view as tall as its rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setItemDelegate(new InventoryRowDelegate(this));
    setModel(model_);
}

void DockerInventoryList::setInventory(const DockerInventoryEntity &inventory) {
    // Unchanged rows mean the present height still fits.
    if (!model_->setInventory(inventory)) return;
    const int items = model_->rowCount() - model_->headingCount();
    // Two volumes, three images and no containers make 7 rows: 2 headings and 5 items, each
    // counted at its own height.
    setFixedHeight(model_->headingCount() * kHeadingHeight + items * kItemHeight);
}

} // namespace zazo
