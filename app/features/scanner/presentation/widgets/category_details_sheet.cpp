/*
 * Shows one category's applications in a window-modal sheet with a Clean button per row. The
 * constructor copies and sorts the applications and builds all rows once; nothing here refreshes
 * them afterwards. A Clean click hands that row's application to the callback and leaves the sheet
 * open, while Close rejects the dialog. Callers construct the sheet and then call present(), which
 * places it over the window and starts the slide.
 */
#include "features/scanner/presentation/widgets/category_details_sheet.h"

#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zazo {

using namespace WidgetParts;

CategoryDetailsSheet::CategoryDetailsSheet(const CategoryShare &category, CleanAction onClean, QWidget *window)
    : QDialog(window, Qt::Sheet), category_(category.category), apps_(category.apps), onClean_(std::move(onClean)),
      slide_(this, "pos") {
    setObjectName(QStringLiteral("categoryDetailsSheet"));
    // Blocks input to the parent window only, not to the application's other windows.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(categoryTitle(category_));
    // Largest first, whatever order the analysis had.
    std::stable_sort(apps_.begin(), apps_.end(),
                     [](const AppUsageEntity &a, const AppUsageEntity &b) { return a.totalSize > b.totalSize; });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 14, 16, 14);
    header->setSpacing(10);
    auto *title = elidedText(categoryTitle(category_), Tone::text(), QFont::Bold, 3);
    title->setObjectName(QStringLiteral("sheetTitle"));
    header->addWidget(title, 1);
    close_ = pushButton(QStringLiteral("Close"));
    close_->setObjectName(QStringLiteral("closeButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one that the user did not choose. The Clean buttons are set the same way, where a stray
    // Return would start a removal.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close_);
    column->addLayout(header);
    auto *divider = new TintedPanel(Tone::grey(0.3));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    // Hundreds of applications scroll inside the sheet.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list take the viewport's width, so that long names are elided instead of widening
    // the rows.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(0);
    // Rows are built in the sorted order, so cleanButtons_ and apps_ share their indices.
    for (const AppUsageEntity &app : apps_) rows->addWidget(buildRow(app));
    // Keeps a short list at the top instead of spreading its rows over the height.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    slide_.setDuration(kOpenMs);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
}

// Builds one row without a parent; adding it to the list's layout gives it one. It also appends to
// cleanButtons_, so it must run once per application.
QWidget *CategoryDetailsSheet::buildRow(const AppUsageEntity &app) {
    auto *rowWidget = new QWidget;
    rowWidget->setObjectName(QStringLiteral("appRow"));
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(12);
    const QColor color = appColor(app.name);
    row->addWidget(iconSquare(MaterialIcon::apps, 20, color, SystemColors::withOpacity(color, 0.1), 36, app.name));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = elidedText(app.name, Tone::text(), QFont::DemiBold);
    name->setObjectName(QStringLiteral("appName"));
    texts->addWidget(name);
    auto *files = elidedText(QString::number(app.items.size()) + QStringLiteral(" files"), Tone::text(0.6),
                             QFont::Normal, -1);
    files->setObjectName(QStringLiteral("appFiles"));
    texts->addWidget(files);
    row->addLayout(texts, 1);
    auto *size = text(app.formattedSize(), Tone::text(), QFont::Bold);
    size->setObjectName(QStringLiteral("appSize"));
    row->addWidget(size);
    QPushButton *clean = pushButton(QStringLiteral("Clean"), ButtonSize::small, Tone::red(), Qt::white);
    clean->setObjectName(QStringLiteral("cleanButton"));
    clean->setAccessibleDescription(app.name);
    clean->setAutoDefault(false);
    // The application as captured now: a later analysis does not change what this cleans.
    connect(clean, &QPushButton::clicked, this, [this, app] {
        // An empty callback is allowed: the button then does nothing.
        if (onClean_) onClean_(app);
    });
    cleanButtons_.append(clean);
    row->addWidget(clean);
    return rowWidget;
}

// Worked out from the window's content area in screen coordinates: a window at (100, 50) of 1000 x
// 700 gives a sheet at (240, 98) of 720 x 604. The minimum of 200 x 160 wins in a small window,
// where the right and bottom insets shrink or the sheet reaches past the edge. Without a parent
// window the sheet keeps its own geometry.
QRect CategoryDetailsSheet::targetGeometry() const {
    const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window) return geometry();
    const QRect frame = window->geometry();
    return QRect(frame.left() + kInsetX, frame.top() + kInsetY, std::max(200, frame.width() - 2 * kInsetX),
                 std::max(160, frame.height() - 2 * kInsetY));
}

void CategoryDetailsSheet::present() {
    const QRect target = targetGeometry();
    resize(target.size());
    // It comes down from just above its place, slowing as it arrives.
    slide_.stop();
    slide_.setStartValue(target.topLeft() - QPoint(0, 24));
    slide_.setEndValue(target.topLeft());
    // Put at the start position before it is shown, so that it does not appear at its final place
    // and jump back.
    move(target.topLeft() - QPoint(0, 24));
    // open() returns at once, so the slide starts right away; exec() would hold it back until the
    // sheet closed.
    open();
    slide_.start();
}

} // namespace zazo
