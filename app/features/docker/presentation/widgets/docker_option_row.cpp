/*
 * Lays out one option as a stretching column of texts with a narrow action column beside it. The
 * constructor builds the labels once, and the setters then change their text, colour and weight in
 * place. The action slot holds at most one control, which setAction() swaps.
 */
#include "features/docker/presentation/widgets/docker_option_row.h"

#include "widgets/badge.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

// The labels and the action column start without a parent; adding them to the row's layouts hands
// them to this widget.
DockerOptionRow::DockerOptionRow(const QString &badge, Tone badgeTone, const QString &title, QWidget *parent)
    : QWidget(parent), badge_(new Badge(badge, {badgeTone, badgeTone.withOpacity(0.15)})), title_(new QLabel(title)),
      description_(new QLabel), status_(new QLabel), actionColumn_(new QVBoxLayout) {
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
    title_->setFont(WidgetParts::adjustedFont(title_->font(), QFont::Bold));
    WidgetParts::setTone(*title_, Tone::text());
    title_->setWordWrap(true);
    heading->addWidget(title_, 1);
    texts->addLayout(heading);
    description_->setObjectName(QStringLiteral("optionDescription"));
    WidgetParts::setTone(*description_, Tone::text(0.85));
    description_->setWordWrap(true);
    texts->addWidget(description_);
    status_->setObjectName(QStringLiteral("optionStatus"));
    status_->setWordWrap(true);
    texts->addWidget(status_);
    row->addLayout(texts, 1);

    actionColumn_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and setAction() inserts at index 0, above it, which keeps the control
    // at the top of a tall row.
    actionColumn_->addStretch(1);
    row->addLayout(actionColumn_);
    setStatus({});
}

void DockerOptionRow::setDescription(const QString &description) { description_->setText(description); }

void DockerOptionRow::setStatus(const QString &status, Tone statusTone) {
    status_->setText(status);
    status_->setAccessibleName(status);
    statusTone_ = statusTone;
    const bool own = !statusTone.isNone();
    WidgetParts::setTone(*status_, own ? statusTone : Tone::text(0.7));
    const QFont::Weight weight = own ? QFont::DemiBold : QFont::Normal;
    // The font is set only when the weight really changes, so a mere change of text leaves it
    // alone.
    if (status_->font().weight() != weight) status_->setFont(WidgetParts::adjustedFont(status_->font(), weight));
}

QString DockerOptionRow::status() const { return status_->text(); }

// Passing null empties the slot. Passing the current action again would schedule it for deletion,
// so callers check action() first.
void DockerOptionRow::setAction(QWidget *action) {
    if (action_) {
        actionColumn_->removeWidget(action_);
        // deleteLater() waits for the event loop, which lets a button be replaced from its own
        // click. Until then the old control would remain visible beside the new one, hence the
        // hide().
        action_->hide();
        action_->deleteLater();
    }
    action_ = action;
    if (action) actionColumn_->insertWidget(0, action, 0, Qt::AlignRight | Qt::AlignTop);
}



} // namespace zazo
