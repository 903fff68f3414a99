/*
 * Shows scanner entries as a list of painted rows and turns a left click on a row's checkbox, or
 * Space on the current row, into a call to the owner's callback. Both inputs run the same lambda,
 * which passes a row number to toggle(), and that hands the row's path to the callback. The tick
 * is not changed here: it appears once setSelected() gives the model new paths and the model
 * announces the changed rows. Whether a callback is set also decides, through the model's flags,
 * if rows can be ticked at all. With no items a text page takes the list's place.
 */
#include "features/scanner/presentation/widgets/file_list_widget.h"

#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "features/scanner/presentation/widgets/scanner_row_painter.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zazo {

namespace {

constexpr int kSidePadding = 16;
constexpr int kCheckboxSide = 16;
constexpr int kGap = 12;

// Shared by painting, hit testing and checkboxRect(), so the drawn box and the clickable box stay
// the same. QRect::right() is left + width - 1, hence the + 1: in a row 300 wide starting at 0, x
// is 299 - 16 - 16 + 1 = 268, which leaves 16 pixels free on the right.
QRect checkboxIn(const QRect &row) {
    return QRect(row.right() - kSidePadding - kCheckboxSide + 1, row.center().y() - kCheckboxSide / 2 + 1,
                 kCheckboxSide, kCheckboxSide);
}

class FileRowDelegate final : public QStyledItemDelegate {
public:
    FileRowDelegate(std::function<void(int)> toggle, QObject *parent)
        : QStyledItemDelegate(parent), toggle_(std::move(toggle)) {}

    // The height is the same for each row, which setUniformItemSizes(true) on the view relies on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        return {200, FileListWidget::kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QPalette &palette = option.palette;
        const QRect row = option.rect;
        const bool checkable = index.flags().testFlag(Qt::ItemIsUserCheckable);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Both states are needed: the second is set when the focus last moved by keyboard, so a
        // mouse click alone draws no focus mark.
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange))
            ScannerRowPainter::paintFocus(*painter, row, palette);

        int left = row.left() + kSidePadding;
        const int iconSide = 24;
        ScannerRowPainter::paintKindIcon(*painter, QRect(left, row.center().y() - iconSide / 2, iconSide, iconSide),
                                         index.data(ScannerItemModel::IsDirectoryRole).toBool(),
                                         palette.color(QPalette::Highlight));
        left += iconSide + kGap;

        const QRect box = checkboxIn(row);
        const QString size = index.data(ScannerItemModel::SizeTextRole).toString();
        const QFontMetrics metrics(option.font);
        const int sizeWidth = metrics.horizontalAdvance(size);
        // The size is placed from the right and the name gets what remains. In a 300 pixel row
        // with a size text of 60, sizeLeft is 268 - 12 - 60 = 196 and the name, starting at 52,
        // has 196 - 12 - 52 = 132.
        const int sizeLeft = box.left() - kGap - sizeWidth;
        painter->setFont(option.font);
        painter->setPen(palette.color(QPalette::WindowText));
        painter->drawText(QRect(sizeLeft, row.top(), sizeWidth, row.height()), Qt::AlignVCenter | Qt::AlignRight,
                          size);

        // A very narrow row would give a negative width, so it stops at 0.
        const int textWidth = std::max(0, sizeLeft - kGap - left);
        QFont nameFont = option.font;
        nameFont.setWeight(QFont::Medium);
        const QFontMetrics nameMetrics(nameFont);
        QFont pathFont = option.font;
        // A font set in pixels reports a point size of -1; it is left as it is, and the path then
        // has the name's size.
        if (pathFont.pointSizeF() > 0) pathFont.setPointSizeF(pathFont.pointSizeF() - 1.5);
        const QFontMetrics pathMetrics(pathFont);
        const int pathHeight = ScannerRowPainter::pathLineHeight(pathMetrics);
        // Name, a gap of 2 and path are centred as one block: heights of 16 and 14 make 32, so the
        // name starts 16 above the row's centre.
        const int textTop = row.center().y() - (nameMetrics.height() + pathHeight + 2) / 2;
        painter->setFont(nameFont);
        painter->drawText(QRect(left, textTop, textWidth, ScannerRowPainter::pathLineHeight(nameMetrics)),
                          Qt::AlignLeft | Qt::AlignTop,
                          nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
        painter->setFont(pathFont);
        // The secondary text colour, dimmed to 70%.
        painter->setPen(SystemColors::withOpacity(SystemColors::grey(palette), 0.7));
        // PathRole returns the path with its line breaks, so they are replaced here; the model has
        // already done that for the name.
        ScannerRowPainter::paintPathLine(
            *painter, QRect(left, textTop + nameMetrics.height() + 2, textWidth, pathHeight),
            ScannerItemModel::displayName(index.data(ScannerItemModel::PathRole).toString()));

        ScannerRowPainter::paintCheckbox(*painter, box, index.data(ScannerItemModel::SelectedRole).toBool(), checkable,
                                         palette);

        // The divider's inset, 16 + 24 + 12 = 52, lines it up with the text's left edge.
        ScannerRowPainter::paintDivider(*painter, row, palette, kSidePadding + iconSide + kGap);
        painter->restore();
    }

    // Returning true keeps the view from treating the event as its own edit or click; false leaves
    // clicks elsewhere on the row to the view.
    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress
            && event->type() != QEvent::MouseButtonDblClick)
            return false;
        // The type check above has to come first, because events that are not mouse events can
        // arrive here too.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !checkboxIn(option.rect).contains(mouse->position().toPoint()))
            return false;
        // Only the release toggles, so a press and its release make one call. A row that is not
        // checkable still consumes the click.
        if (event->type() == QEvent::MouseButtonRelease && index.flags().testFlag(Qt::ItemIsUserCheckable))
            toggle_(index.row());
        return true; // the checkbox's own press: nothing else reacts to it
    }

private:
    std::function<void(int)> toggle_;
};

// Space ticks the current row, as it would a focused checkbox.
class FileListView final : public QListView {
public:
    explicit FileListView(std::function<void(int)> toggle) : toggle_(std::move(toggle)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // Space is consumed even if the row is not checkable, so QListView does not use it for
        // selection or keyboard search.
        if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
            if (currentIndex().flags().testFlag(Qt::ItemIsUserCheckable)) toggle_(currentIndex().row());
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    std::function<void(int)> toggle_;
};

} // namespace

FileListWidget::FileListWidget(const ScannerItemList &items, const QStringList &selected, ToggleAction onToggle,
                               QWidget *parent)
    : QWidget(parent), model_(new ScannerItemModel(this)), stack_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("fileList"));
    // Copied into both the view and the delegate. It goes through toggle(), which reads onToggle_
    // at the time of the call, so setOnToggle() needs no rewiring.
    const auto toggleRow = [this](int row) { toggle(row); };

    empty_ = WidgetParts::text(QStringLiteral("No items found or scanned yet."), Tone::text(0.6));
    empty_->setObjectName(QStringLiteral("emptyText"));
    empty_->setAlignment(Qt::AlignCenter);
    stack_->addWidget(empty_);

    // Created without a parent; adding it to stack_ makes this widget its parent.
    view_ = new FileListView(toggleRow);
    view_->setObjectName(QStringLiteral("fileListView"));
    view_->setAccessibleName(QStringLiteral("Items"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setUniformItemSizes(true);
    // Ticks live in the model's set of paths, not in the view's selection. The current row still
    // moves, and Space depends on that.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setMouseTracking(false);
    view_->setBackgroundRole(QPalette::Window);
    view_->viewport()->setBackgroundRole(QPalette::Window);
    // setItemDelegate() does not take ownership, so the delegate gets the view as its parent.
    view_->setItemDelegate(new FileRowDelegate(toggleRow, view_));
    view_->setModel(model_);
    stack_->addWidget(view_);

    model_->setItems(items);
    model_->setSelected(selected);
    setOnToggle(std::move(onToggle));
    render();
}

// The selection is held by path, so ticks survive a change of items. render() comes second because
// it reads the new row count.
void FileListWidget::setItems(const ScannerItemList &items) {
    model_->setItems(items);
    render();
}

void FileListWidget::setSelected(const QStringList &selected) { model_->setSelected(selected); }

void FileListWidget::setOnToggle(ToggleAction onToggle) {
    onToggle_ = std::move(onToggle);
    // Tests the member, since the parameter has been moved from. An empty callback makes the rows
    // uncheckable.
    model_->setCheckable(static_cast<bool>(onToggle_));
}

QRect FileListWidget::checkboxRect(int row) const { return checkboxIn(view_->visualRect(model_->index(row))); }

void FileListWidget::toggle(int row) {
    if (!onToggle_ || row < 0 || row >= model_->rowCount()) return;
    // A copy: the call may replace onToggle_ through the page's redraw.
    const ToggleAction action = onToggle_;
    action(model_->item(row).path);
}

// The cast gives both branches one type; QLabel and QListView pointers do not convert to each
// other.
void FileListWidget::render() { stack_->setCurrentWidget(model_->rowCount() == 0 ? static_cast<QWidget *>(empty_) : view_); }

} // namespace zazo
