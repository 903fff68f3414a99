#include "features/scanner/presentation/widgets/home_sidebar.h"

#include "core/app_constants.h"
#include "features/scanner/presentation/widgets/sidebar_row_delegate.h"
#include "widgets/corvane_icon.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/tone.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace zazo {

namespace {

constexpr int kIconPixels = 18;
constexpr int kRowHeight = 30;

// In the 17-point title style (a point is one logical pixel), cut when the sidebar is narrow.
ElidedLabel *sidebarTitle(const QString &text, bool bold, QWidget *parent) {
    auto *title = new ElidedLabel(text, parent);
    QFont f = title->font();
    f.setPixelSize(17);
    f.setBold(bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(f);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return title;
}

// A list that shows the sidebar's material through it, its rows drawn by a SidebarRowDelegate
// in the 13-point label style, with a hover the rows follow.
QListWidget *sidebarList(const QString &name, QWidget *parent) {
    auto *list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(kIconPixels, kIconPixels));
    list->setItemDelegate(new SidebarRowDelegate(list));
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    list->viewport()->setAttribute(Qt::WA_Hover);
    QFont font = list->font();
    font.setPixelSize(13);
    list->setFont(font);
    return list;
}

} // namespace

HomeSidebar::HomeSidebar(QWidget *parent) : QWidget(parent) {
    setMinimumWidth(kMinimumWidth);
    setMaximumWidth(kMaximumWidth);
    setAccessibleName(QStringLiteral("Sidebar"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    // The icon's badge hangs below its square: the bottom margin leaves it room.
    headerRow->setContentsMargins(14, 14, 12, 16);
    headerRow->setSpacing(10);
    icon_ = new CorvaneIcon(26, SystemColors::kSystemOrange, QStringLiteral("ZAZO"), header);
    headerRow->addWidget(icon_, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    // The product name on two lines, its first word bold.
    const qsizetype blank = AppConstants::appName.indexOf(QLatin1Char(' '));
    names->addWidget(sidebarTitle(AppConstants::appName.left(blank), true, header));
    names->addWidget(sidebarTitle(AppConstants::appName.mid(blank + 1), false, header));
    headerRow->addLayout(names, 1);
    layout->addWidget(header);

    divider_ = new QFrame(this);
    divider_->setFrameShape(QFrame::NoFrame);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    layout->addWidget(divider_);
    layout->addSpacing(8);

    list_ = sidebarList(QStringLiteral("Sections"), this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const HomeSection &section : homeSections()) {
        auto *item = new QListWidgetItem(section.label, list_);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    list_->setCurrentRow(0);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit sectionChosen(homeSections().at(row).id);
    });
    layout->addWidget(list_, 1);

    about_ = sidebarList(QStringLiteral("About"), this);
    about_->setSelectionMode(QAbstractItemView::NoSelection);
    about_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *aboutItem = new QListWidgetItem(QStringLiteral("About"), about_);
    aboutItem->setSizeHint(QSize(0, kRowHeight));
    about_->setFixedHeight(kRowHeight + 2);
    connect(about_, &QListWidget::itemClicked, this, &HomeSidebar::aboutRequested);
    connect(about_, &QListWidget::itemActivated, this, &HomeSidebar::aboutRequested);
    layout->addWidget(about_);

    // The rows' colours and their glyphs' colours belong to one appearance.
    Tones::follow(*this, "sidebar", [this](const QPalette &palette) { render(palette); });
}

void HomeSidebar::setSelectedSection(SectionId id) {
    const int row = sectionIndex(id);
    if (list_->currentRow() != row) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(row);
    }
}

SectionId HomeSidebar::selectedSection() const { return homeSections().at(list_->currentRow()).id; }

void HomeSidebar::paintEvent(QPaintEvent *) {
    // The sidebar's material: a shade apart from the content, as the system's translucent
    // sidebar reads against the window behind it.
    QPainter p(this);
    const bool dark = SystemColors::isDark(palette());
    p.fillRect(rect(), dark ? QColor(0x2A, 0x2A, 0x2C) : QColor(0xE4, 0xE3, 0xE6));
}


// From the palette the sidebar is about to take, not its own: during a light/dark switch its
// parent's palette changes before its own does.
void HomeSidebar::render(const QPalette &pal) {
    const bool dark = SystemColors::isDark(pal);
    const QColor accent = SystemColors::blue(pal);
    const QColor text = pal.color(QPalette::WindowText);

    // The glyphs are drawn as text whenever a row is painted, at the pixel density of the
    // screen it is painted for: a move to a display of another density draws them sharp again.
    const QList<HomeSection> &sections = homeSections();
    for (int i = 0; i < sections.size(); ++i)
        list_->item(i)->setIcon(MaterialIcon::icon(sections[i].icon, accent, QColor(Qt::white)));
    about_->item(0)->setIcon(MaterialIcon::icon(MaterialIcon::info, SystemColors::grey(pal), QColor(Qt::white)));

    const SidebarRowDelegate::Colors rows{text, accent, dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 15)};
    for (QListWidget *list : {list_, about_}) {
        static_cast<SidebarRowDelegate *>(list->itemDelegate())->setColors(rows);
        list->viewport()->update();
    }
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 30));
    divider_->setPalette(line);
    update();
}

} // namespace zazo
