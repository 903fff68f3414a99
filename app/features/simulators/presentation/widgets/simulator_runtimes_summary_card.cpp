/*
 * Shows one fixed set of figures and moves a button to suit the card's width. The constructor
 * creates the button only when something is selected; otherwise removeButton_ stays null, which
 * the other methods test before using it. Each resize calls placeButton, which puts the button at
 * the end of the top row or below it in the outer column. Its place is not stored but read from
 * the column by buttonBelow.
 */
#include "features/simulators/presentation/widgets/simulator_runtimes_summary_card.h"

#include "widgets/elided_label.h"
#include "widgets/filled_button.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

SimulatorRuntimesSummaryCard::SimulatorRuntimesSummaryCard(const Figures &figures, QWidget *parent) : CardFrame(parent) {
    setObjectName(QStringLiteral("runtimesSummaryCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(18, 16, 18, 16);
    column_->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    column_->addLayout(row);
    top_ = row;

    row->addWidget(WidgetParts::iconSquare(MaterialIcon::download, 28, Tone::blue(), Tone::blue(0.12), 48,
                                           QStringLiteral("Runtimes")),
                   0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title = WidgetParts::elidedText(QString::number(figures.installed) + QStringLiteral(" Runtimes Instalados"),
                                          Tone::text(), QFont::Bold, 3);
    title->setObjectName(QStringLiteral("summaryTitle"));
    texts->addWidget(title);
    QString subtitleText = QStringLiteral("Espaço total ocupado: ") + figures.totalSize;
    if (figures.selected > 0) subtitleText += QStringLiteral(" • Selecionado: ") + figures.selectedSize;
    auto *subtitle = WidgetParts::elidedText(subtitleText, Tone::text(0.7));
    subtitle->setObjectName(QStringLiteral("summarySubtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    if (figures.selected > 0) {
        auto *button = new FilledButton(QStringLiteral("Remover (") + QString::number(figures.selected)
                                            + QStringLiteral(") - ") + figures.selectedSize,
                                        Tone::red());
        button->setObjectName(QStringLiteral("summaryRemoveButton"));
        button->setGlyph(MaterialIcon::deleteIcon);
        button->setMinimumHeight(38);
        connect(button, &QPushButton::clicked, this, &SimulatorRuntimesSummaryCard::removeRequested);
        removeButton_ = button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
}

// For a widget the column does not hold directly, indexOf answers -1. The top row is a nested
// layout, so a button standing in it is not found here.
bool SimulatorRuntimesSummaryCard::buttonBelow() const { return removeButton_ && column_->indexOf(removeButton_) >= 0; }

QSize SimulatorRuntimesSummaryCard::minimumSizeHint() const {
    // Narrow enough for the icon and the button stacked under it; never cuts the button.
    QSize hint = CardFrame::minimumSizeHint();
    if (removeButton_) {
        const QMargins frame = contentsMargins();
        const QMargins inner = column_->contentsMargins();
        // The icon (48), the gap (14) and 60 for the texts make 122; the larger of that and the
        // button's width counts, plus the margins. A hint with the button beside the texts would
        // keep a parent layout from ever making the card narrow enough to stack them.
        hint.setWidth(std::max(removeButton_->sizeHint().width(), 48 + 14 + 60) + frame.left() + frame.right()
                      + inner.left() + inner.right());
    }
    return hint;
}

void SimulatorRuntimesSummaryCard::resizeEvent(QResizeEvent *event) {
    CardFrame::resizeEvent(event);
    placeButton();
}

void SimulatorRuntimesSummaryCard::placeButton() {
    if (!removeButton_) return;
    // Side by side while the texts keep some room beside the button; stacked otherwise.
    const int needed = 48 + 14 + 140 + 14 + removeButton_->sizeHint().width() + contentsMargins().left()
                       + contentsMargins().right() + column_->contentsMargins().left() + column_->contentsMargins().right();
    // The sum is the icon, 140 for the texts, two gaps of 14, the button and the margins. With a
    // button 180 wide, no frame margins and 18 on each side of the column it is 432, so the button
    // goes below at 431 and stays beside at 432.
    const bool below = width() < needed;
    // Moving the button triggers another layout pass, which may resize the card again; returning
    // when the place is already right lets that settle.
    if (below == buttonBelow()) return;
    if (below) {
        // A widget should sit in one layout at a time, so it leaves the old one before joining the
        // new. Its parent remains the card throughout.
        top_->removeWidget(removeButton_);
        column_->addWidget(removeButton_, 0, Qt::AlignRight);
    } else {
        column_->removeWidget(removeButton_);
        top_->addWidget(removeButton_, 0, Qt::AlignVCenter);
    }
}

} // namespace zazo
