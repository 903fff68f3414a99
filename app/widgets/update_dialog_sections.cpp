/*
 * Builds the header, progress, completed and button parts of the update card, with their own
 * colors instead of the system palette's. The header is filled once from the update info; the
 * progress and completed parts start blank and take their text through setters. The button part
 * replaces its whole set of buttons on a mode change and passes clicks on as signals, so acting on
 * them is left to whoever connects. It has no layout object: one routine both measures and places
 * the buttons, so the height it reports matches the rows it draws.
 */
#include "widgets/update_dialog_sections.h"

#include "core/app_constants.h"
#include "widgets/corvane_icon.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/usage_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zazo {

using SystemColors::kSystemOrange;
using SystemColors::withOpacity;

namespace {

constexpr int kButtonSpacing = 8;
constexpr int kSmallText = 12;

QColor white() { return Qt::white; }

// The alpha goes out as a fraction from 0 to 1, not as 0 to 255: opaque black becomes "rgba(0, 0,
// 0, 1)".
QString cssColor(const QColor &color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

// Font and palette start as copies of the label's own, so just the size, weight and text color
// change and the font family stays. The size is in pixels, not points.
QLabel *textLabel(const QString &text, int pixelSize, QColor color, QFont::Weight weight, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The text is a single glyph of the icon font, which says nothing to a screen reader, so callers
// set an accessible name on the label they get back.
QLabel *iconLabel(char16_t icon, int pixelSize, QColor color, QWidget *parent) {
    auto *label = new QLabel(MaterialIcon::glyph(icon), parent);
    label->setFont(MaterialIcon::font(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Plain notes as rich text with a line height of 1.5; the text is never read as markup, and
// its spaces and indentation stay as written (lists and steps are often indented).
QString notesHtml(const QString &notes) {
    // Escaping must come first: done after the replacement, it would also escape the inserted
    // break tags, and they would show as text.
    QString escaped = notes.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"line-height: 150%; margin: 0; white-space: pre-wrap;\">") + escaped
           + QStringLiteral("</p>");
}

} // namespace

QColor UpdateDialogColors::dimmedText() { return withOpacity(Qt::white, 0.6); }

UpdateHeader::UpdateHeader(const UpdateInfo &info, QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The column adds no spacing of its own because the gaps differ: 20 above the notes heading
    // and 8 below it.
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    auto *iconSquare = new TintedPanel(withOpacity(kSystemOrange, 0.15), 12, this);
    iconSquare->setFixedSize(52, 52);
    auto *iconLayout = new QVBoxLayout(iconSquare);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new CorvaneIcon(24, kSystemOrange, QString(), iconSquare);
    iconLayout->addWidget(icon, 0, Qt::AlignCenter);
    // Top alignment keeps the icon level with the first title line when a long title wraps.
    top->addWidget(iconSquare, 0, Qt::AlignTop);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(6);
    title_ = textLabel(info.title, 22, white(), QFont::ExtraBold, this);
    title_->setWordWrap(true);
    titles->addWidget(title_);

    auto *versions = new QHBoxLayout;
    versions->setSpacing(6);
    // This version comes from the running application, the one in the pill from the update info.
    // Both get their "v" here, so 1.2 shows as v1.2.
    current_ = textLabel(QStringLiteral("Versão atual: v") + AppConstants::appVersion(), 13,
                         UpdateDialogColors::dimmedText(), QFont::Normal, this);
    versions->addWidget(current_);
    auto *arrow = iconLabel(MaterialIcon::arrowForward, 14, kSystemOrange, this);
    // Read out as "to" between the two versions, in place of the arrow glyph.
    arrow->setAccessibleName(QStringLiteral("para"));
    versions->addWidget(arrow);
    auto *pill = new TintedPanel(UpdateDialogColors::kPillFill, 11, this);
    pill->setBorder(UpdateDialogColors::kGreenBorder);
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(9, 2, 9, 2);
    newVersion_ = textLabel(QStringLiteral("v") + info.version, 12, UpdateDialogColors::kGreenText, QFont::Bold, pill);
    pillLayout->addWidget(newVersion_);
    versions->addWidget(pill);
    // The stretch takes the spare width, so the versions and the arrow stay together at the left.
    versions->addStretch(1);
    titles->addLayout(versions);
    top->addLayout(titles, 1);
    column->addLayout(top);

    column->addSpacing(20);
    column->addWidget(textLabel(QStringLiteral("O que há de novo:"), 14, white(), QFont::Bold, this));
    column->addSpacing(8);

    auto *notesBox = new TintedPanel(withOpacity(Qt::white, 0.06), 10, this);
    auto *notesLayout = new QVBoxLayout(notesBox);
    notesLayout->setContentsMargins(14, 12, 14, 12);
    notes_ = textLabel(QString(), 13, withOpacity(Qt::white, 0.85), QFont::Normal, notesBox);
    // Set explicitly, so the label does not have to guess the format from the text that follows.
    notes_->setTextFormat(Qt::RichText);
    notes_->setText(notesHtml(info.notes));
    // The plain notes, so a screen reader gets them without the tags and escapes that notesHtml
    // adds.
    notes_->setAccessibleName(info.notes);
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesLayout->addWidget(notes_);
    column->addWidget(notesBox);
}

UpdateProgress::UpdateProgress(QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    bar_ = new UsageBar(0.0, kSystemOrange, withOpacity(Qt::white, 0.1), this);
    bar_->setFixedHeight(8);
    // The bar starts at 0.0, so it sweeps instead of showing an empty track until setProgress
    // brings another value.
    bar_->setIndeterminateAtZero(true);
    column->addWidget(bar_);
    status_ = textLabel(QString(), kSmallText, UpdateDialogColors::dimmedText(), QFont::Normal, this);
    status_->setAlignment(Qt::AlignHCenter);
    status_->setWordWrap(true);
    column->addWidget(status_);
}

// The bar ignores an unchanged fraction, but the status text is passed on at each call, so the
// text can change alone. The bar draws no text, so it carries the status as its accessible name.
void UpdateProgress::setProgress(double progress, const QString &statusText) {
    bar_->setFraction(progress);
    bar_->setAccessibleName(statusText);
    status_->setText(statusText);
}

UpdateCompleted::UpdateCompleted(QWidget *parent) : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new TintedPanel(withOpacity(UpdateDialogColors::kPillFill, 0.4), 10, this);
    box->setBorder(UpdateDialogColors::kGreenBorder);
    outer->addWidget(box);

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto *check = iconLabel(MaterialIcon::checkCircle, 22, UpdateDialogColors::kGreenText, box);
    check->setAccessibleName(QStringLiteral("Concluído"));
    row->addWidget(check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    headline_ = textLabel(QStringLiteral("Instalador pronto para execução!"), 14, UpdateDialogColors::kGreenText,
                          QFont::Bold, box);
    headline_->setWordWrap(true);
    texts->addWidget(headline_);
    // The path and status lines start blank but not hidden; setPath and setStatus hide them when
    // there is nothing to show.
    path_ = new ElidedLabel(QString(), box);
    path_->setMaximumLines(2);
    // One font copy serves both lines, so path and status keep the same size.
    QFont small = path_->font();
    small.setPixelSize(kSmallText);
    path_->setFont(small);
    path_->setTone(UpdateDialogColors::dimmedText());
    texts->addWidget(path_);
    status_ = new ElidedLabel(QString(), box);
    status_->setObjectName(QStringLiteral("completedStatus"));
    status_->setMaximumLines(2);
    status_->setFont(small);
    status_->setTone(UpdateDialogColors::dimmedText());
    texts->addWidget(status_);
    row->addLayout(texts, 1);
}

// Without a path the line is hidden, so it takes no room in the box. The test is whether a path is
// present, not whether it is empty: an empty string would still show the "Arquivo: " prefix.
void UpdateCompleted::setPath(const std::optional<QString> &path) {
    path_->setVisible(path.has_value());
    path_->setText(path ? QStringLiteral("Arquivo: ") + *path : QString());
}

// Here an empty text is what hides the line, unlike setPath, which looks at the optional.
void UpdateCompleted::setStatus(const QString &statusText) {
    status_->setVisible(!statusText.isEmpty());
    status_->setText(statusText);
}

UpdateActions::UpdateActions(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Needed here because the mode already is offer: a first setMode(Mode::offer) returns early
    // and would leave the row without buttons.
    rebuild();
}

// An unchanged mode keeps the present buttons. Any other mode replaces them, so pointers obtained
// earlier from button() or buttons() must not be used afterwards.
void UpdateActions::setMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    rebuild();
}

// Matches the exact visible text among the current mode's buttons; "Fechar", for example, gives
// nullptr while the mode is offer.
QPushButton *UpdateActions::button(const QString &text) const {
    for (QPushButton *candidate : buttons_)
        if (candidate->text() == text) return candidate;
    return nullptr;
}

// Appends to buttons_, so the order of calls is the order from left to right. The button has no
// position yet; rebuild places the whole set once it is complete. An icon of 0 means none.
QPushButton *UpdateActions::addButton(const QString &text, Style style, char16_t icon) {
    auto *button = new QPushButton(text, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    QFont font = button->font();
    font.setPixelSize(13);
    font.setWeight(style == Style::text ? QFont::Medium : QFont::DemiBold);
    button->setFont(font);
    // Stays unset for the text style, whose buttons are created without an icon.
    QColor iconColor;
    switch (style) {
    case Style::primary:
        iconColor = Qt::black;
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: %1; color: black; border: none; border-radius: 8px; padding: 0 16px; }"
            "QPushButton:hover { background: %2; }"
            "QPushButton:disabled { background: %3; color: rgba(0, 0, 0, 0.6); }")
                                  .arg(cssColor(kSystemOrange), cssColor(kSystemOrange.lighter(110)),
                                       cssColor(withOpacity(kSystemOrange, 0.7))));
        break;
    case Style::outlined:
        iconColor = kSystemOrange;
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 8px; padding: 0 14px; }"
            "QPushButton:hover { background: %3; }")
                                  .arg(cssColor(kSystemOrange), cssColor(withOpacity(kSystemOrange, 0.5)),
                                       cssColor(withOpacity(kSystemOrange, 0.1))));
        break;
    case Style::text:
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; color: %1; border: none; border-radius: 8px; padding: 0 12px; }"
            "QPushButton:hover { background: %2; }")
                                  .arg(cssColor(withOpacity(Qt::white, 0.75)), cssColor(withOpacity(Qt::white, 0.08))));
        break;
    }
    if (icon) {
        button->setIcon(MaterialIcon::icon(icon, iconColor));
        // Wider than the glyph: the icon then keeps a little air from the text.
        button->setIconSize(QSize(22, 16));
    }
    // A child added to a parent that is already visible stays hidden until shown, which is the
    // case when the mode changes in an open dialog.
    button->show();
    buttons_.append(button);
    return button;
}

void UpdateActions::rebuild() {
    // A mode change comes from a click on one of these buttons: they leave the dialog now and
    // are deleted once that click is over.
    for (QPushButton *button : std::as_const(buttons_)) {
        button->hide();
        // Without a parent the button no longer belongs to this widget, so its deletion rests on
        // the deleteLater call below.
        button->setParent(nullptr);
        button->deleteLater();
    }
    // Cleared before the new buttons are added, so lookups and measuring do not touch the ones
    // awaiting deletion.
    buttons_.clear();
    switch (mode_) {
    case Mode::offer:
        connect(addButton(QStringLiteral("Lembrar mais tarde"), Style::text), &QPushButton::clicked, this,
                &UpdateActions::closeRequested);
        connect(addButton(QStringLiteral("Atualizar Agora"), Style::primary, MaterialIcon::download),
                &QPushButton::clicked, this, &UpdateActions::downloadRequested);
        break;
    case Mode::downloading: {
        QPushButton *busy = addButton(QStringLiteral("Baixando..."), Style::primary);
        busy->setEnabled(false);
        // The spinner sits where an icon would, left of the text.
        auto *spinner = new ProgressCircle(14, busy);
        QPalette palette = spinner->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        spinner->setPalette(palette);
        // The later rule overrides just the left padding of the primary style. The text starts at
        // 38: the 16 margin below, 14 for the spinner and 8 of air.
        busy->setStyleSheet(busy->styleSheet() + QStringLiteral("QPushButton { padding-left: 38px; }"));
        auto *inside = new QHBoxLayout(busy);
        inside->setContentsMargins(16, 0, 0, 0);
        inside->addWidget(spinner, 0, Qt::AlignVCenter);
        inside->addStretch(1);
        break;
    }
    case Mode::completed:
        connect(addButton(QStringLiteral("Fechar"), Style::text), &QPushButton::clicked, this,
                &UpdateActions::closeRequested);
        connect(addButton(QStringLiteral("No Finder"), Style::outlined, MaterialIcon::folder), &QPushButton::clicked,
                this, &UpdateActions::revealRequested);
        connect(addButton(QStringLiteral("Abrir Instalador"), Style::primary, MaterialIcon::launch),
                &QPushButton::clicked, this, &UpdateActions::openInstallerRequested);
        break;
    }
    // Tells the surrounding layout that the size hints changed. Placing at once is still needed,
    // since no resize event comes if the widget keeps its size.
    updateGeometry();
    arrange(width(), true);
}

// Splits the buttons into rows, then walks the rows to place or just measure them. With widths
// 100, 120 and 150 in 300, the first two use 228 and a third would need 386, so it wraps. The rows
// start at x 72 and 150; with rows 34 high the result is 34 + 8 + 34 = 76.
int UpdateActions::arrange(int width, bool place) const {
    // Rows are filled left to right; each row sits against the right edge.
    QList<QList<QPushButton *>> rows{{}};
    int used = 0;
    for (QPushButton *button : buttons_) {
        const int w = button->sizeHint().width();
        // A row's first button is accepted whatever its width, so a button wider than the widget
        // does not leave an empty row before it.
        if (!rows.last().isEmpty() && used + kButtonSpacing + w > width) {
            rows.append(QList<QPushButton *>());
            used = 0;
        }
        used += (rows.last().isEmpty() ? 0 : kButtonSpacing) + w;
        rows.last().append(button);
    }
    int top = 0;
    for (const auto &row : rows) {
        int rowWidth = 0, rowHeight = 0;
        for (QPushButton *button : row) {
            rowWidth += button->sizeHint().width() + (rowWidth ? kButtonSpacing : 0);
            rowHeight = std::max(rowHeight, std::max(button->sizeHint().height(), button->minimumHeight()));
        }
        // A row that is too wide starts at 0 instead of a negative x, and its button is cut to the
        // available width below.
        int x = std::max(0, width - rowWidth);
        for (QPushButton *button : row) {
            const int w = std::min(button->sizeHint().width(), width);
            if (place) button->setGeometry(x, top, w, rowHeight);
            x += w + kButtonSpacing;
        }
        top += rowHeight + kButtonSpacing;
    }
    // Takes off the gap added after the last row. With no buttons, the single empty row gives 8 -
    // 8 = 0.
    return std::max(0, top - kButtonSpacing);
}

// The width for all buttons in one row. Wrapping needs a strictly larger sum, so at exactly this
// width arrange keeps them together.
QSize UpdateActions::sizeHint() const {
    int width = 0;
    for (QPushButton *button : buttons_) width += button->sizeHint().width() + (width ? kButtonSpacing : 0);
    return {width, arrange(width, false)};
}

// No narrower than the widest button, with the height that wrapping at that width takes: widths
// 100, 120 and 150 give 150 and three rows.
QSize UpdateActions::minimumSizeHint() const {
    int widest = 0;
    for (QPushButton *button : buttons_) widest = std::max(widest, button->sizeHint().width());
    return {widest, arrange(widest, false)};
}

int UpdateActions::heightForWidth(int width) const { return arrange(width, false); }

// The row breaks and the right alignment depend on the width, so each resize places the buttons
// again.
void UpdateActions::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace zazo
