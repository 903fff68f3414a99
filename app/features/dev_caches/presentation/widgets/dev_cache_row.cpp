/*
 * Builds one row of the developer caches page and refills it from a DevCacheRowData. The
 * constructor creates the widgets once with empty texts, and setData later fills, shows or hides
 * them. Ticking runs the other way: a click is taken back at once and just the row's key goes out
 * through onToggle_, so a new tick appears when setData brings it. The stored data_ also drives
 * the painting of the divider.
 */
#include "features/dev_caches/presentation/widgets/dev_cache_row.h"

#include "core/format/size_text.h"
#include "features/scanner/presentation/widgets/scanner_row_painter.h"
#include "widgets/elided_label.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QCheckBox>
#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

DevCacheRow::DevCacheRow(std::function<void(const QString &)> onToggle, QWidget *parent)
    : QWidget(parent), onToggle_(std::move(onToggle)) {
    setObjectName(QStringLiteral("devCacheRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    // A hidden widget takes neither width nor spacing in a box layout, so a cache's check box
    // starts at 16 px and an entry's at 16 + 24 + 12 = 52 px.
    indent_ = new QWidget;
    indent_->setFixedWidth(24);
    row->addWidget(indent_);
    check_ = new QCheckBox;
    check_->setObjectName(QStringLiteral("rowCheck"));
    // QCheckBox emits clicked for a user's click but not for setChecked, so neither the reset
    // below nor setData calls onToggle_ again.
    connect(check_, &QCheckBox::clicked, this, [this] {
        // The box shows the table's state, not its own: the page redraws it from there.
        check_->setChecked(data_.checked);
        if (onToggle_) onToggle_(data_.key);
    });
    row->addWidget(check_, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    name_ = text({}, Tone::text(), QFont::DemiBold);
    name_->setObjectName(QStringLiteral("rowName"));
    column->addWidget(name_);
    path_ = elidedText({}, Tone::grey(0.7), QFont::Normal, -1.5);
    path_->setObjectName(QStringLiteral("rowPath"));
    path_->setElideMode(Qt::ElideMiddle);
    column->addWidget(path_);
    changed_ = text({}, Tone::grey(0.7), QFont::Normal, -1.5);
    changed_->setObjectName(QStringLiteral("rowChanged"));
    column->addWidget(changed_);
    cost_ = text({}, Tone::text(0.7), QFont::Normal, -1.5);
    cost_->setObjectName(QStringLiteral("rowCost"));
    cost_->setWordWrap(true);
    column->addWidget(cost_);
    row->addLayout(column, 1);

    end_ = new QStackedWidget;
    size_ = text({}, Tone::text(), QFont::Normal);
    size_->setObjectName(QStringLiteral("rowSize"));
    size_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spinner_ = new ProgressCircle(16);
    spinner_->setObjectName(QStringLiteral("rowProgress"));
    spinner_->setAccessibleName(QStringLiteral("Measuring"));
    end_->addWidget(size_);
    end_->addWidget(spinner_);
    end_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(end_, 0, Qt::AlignVCenter);
}

// Converts to local time first, so the day is the user's own: 23:30 UTC on the 1st shows as the
// 2nd at UTC+2.
QString DevCacheRow::lastChangedText(const QDateTime &when) {
    return QStringLiteral("Last changed ") + when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Unchanged data returns early and touches no widget. The test on the name label lets the first
// call through even when the data equals the default record; a row with an empty name is therefore
// refilled on each call.
void DevCacheRow::setData(const DevCacheRowData &data) {
    if (data == data_ && !name_->text().isEmpty()) return;
    data_ = data;
    indent_->setVisible(data.isEntry);
    check_->setChecked(data.checked);
    check_->setEnabled(data.checkable);
    check_->setAccessibleName(data.name);
    name_->setText(data.name);
    path_->setText(data.path);
    changed_->setText(data.lastChanged.isValid() ? lastChangedText(data.lastChanged) : QString());
    // The date label needs both a finished measurement and a valid date. The same flag decides
    // below whether the date is read out.
    const bool dated = data.measured && data.lastChanged.isValid();
    changed_->setVisible(dated);
    cost_->setText(data.cost);
    cost_->setVisible(!data.cost.isEmpty());
    size_->setText(SizeText::oneDecimal(data.bytes));
    // The cast gives both branches one pointer type, which the conditional operator requires.
    end_->setCurrentWidget(data.measured ? static_cast<QWidget *>(size_) : spinner_);
    // Must follow the setText above, since the hint depends on the text. A hint of 50 px gives 64
    // and one of 80 gives 80, so short sizes share one column width.
    end_->setFixedWidth(std::max(size_->sizeHint().width(), 64));
    setAccessibleName(data.name);
    // The pattern "." keeps the parts with at least one character, so no stray comma is left. An
    // entry not yet measured, with no cost, is described by its path alone.
    setAccessibleDescription(QStringList{data.path, dated ? changed_->text() : QString(), data.cost,
                                         data.measured ? size_->text() : QString()}
                                 .filter(QRegularExpression(QStringLiteral("."))).join(QStringLiteral(", ")));
}

void DevCacheRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ScannerRowPainter::paintDivider(painter, rect(), palette(), data_.isEntry ? 64 : 40);
}

} // namespace zazo
