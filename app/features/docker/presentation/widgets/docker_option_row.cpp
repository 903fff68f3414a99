#include "features/docker/presentation/widgets/docker_option_row.h"

#include "widgets/badge.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

DockerOptionRow::DockerOptionRow(const QString &badge, PaletteColor badgeColor, const QString &title, QWidget *parent)
    : QWidget(parent), badgeColor_(badgeColor), badge_(new Badge(badge, {})), title_(new QLabel(title)), description_(new QLabel),
      status_(new QLabel), actionColumn_(new QVBoxLayout) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    badge_->setObjectName(QStringLiteral("optionBadge"));
    heading->addWidget(badge_);
    title_->setObjectName(QStringLiteral("optionTitle"));
    title_->setWordWrap(true);
    heading->addWidget(title_, 1);
    texts->addLayout(heading);
    description_->setObjectName(QStringLiteral("optionDescription"));
    description_->setWordWrap(true);
    texts->addWidget(description_);
    status_->setObjectName(QStringLiteral("optionStatus"));
    status_->setWordWrap(true);
    texts->addWidget(status_);
    row->addLayout(texts, 1);

    actionColumn_->setContentsMargins(0, 0, 0, 0);
    actionColumn_->addStretch(1);
    row->addLayout(actionColumn_);
    styleTexts();
}

void DockerOptionRow::setDescription(const QString &description) { description_->setText(description); }

void DockerOptionRow::setStatus(const QString &status, const QColor &statusColor) {
    status_->setText(status);
    status_->setAccessibleName(status);
    statusColor_ = statusColor;
    styleTexts();
}

QString DockerOptionRow::status() const { return status_->text(); }

void DockerOptionRow::setAction(QWidget *action) {
    if (action_) {
        actionColumn_->removeWidget(action_);
        action_->hide();
        action_->deleteLater();
    }
    action_ = action;
    if (action) actionColumn_->insertWidget(0, action, 0, Qt::AlignRight | Qt::AlignTop);
}

void DockerOptionRow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) styleTexts();
}

void DockerOptionRow::styleTexts() {
    auto colour = [](QLabel &label, const QColor &color, QFont::Weight weight) {
        QPalette palette = label.palette();
        if (palette.color(QPalette::WindowText) != color) {
            palette.setColor(QPalette::WindowText, color);
            label.setPalette(palette);
        }
        QFont font = label.font();
        if (font.weight() != weight) {
            font.setWeight(weight);
            label.setFont(font);
        }
    };
    const QColor badgeColor = badgeColor_(palette());
    badge_->setColors(badgeColor, SystemColors::withOpacity(badgeColor, 0.15));
    colour(*title_, WidgetParts::textColor(*this), QFont::Bold);
    colour(*description_, WidgetParts::textColor(*this, 0.85), QFont::Normal);
    if (statusColor_.isValid()) colour(*status_, statusColor_, QFont::DemiBold);
    else colour(*status_, WidgetParts::textColor(*this, 0.7), QFont::Normal);
}

} // namespace zazo
