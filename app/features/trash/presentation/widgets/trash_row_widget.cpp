/*
 * Draws the Trash row from two watched states: what the Trash holds and how an emptying is going.
 * The constructor builds the widgets once and connects the button to the confirmation; render()
 * then sets every changing text, visibility and enabled state from scratch, so nothing is left
 * over from an earlier state. The outcome of an emptying comes back through the watched state, not
 * through a callback.
 */
#include "features/trash/presentation/widgets/trash_row_widget.h"

#include "core/failure.h"
#include "core/format/size_text.h"
#include "core/state/consumer.h"
#include "features/trash/presentation/providers/trash_providers.h"
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"
#include "widgets/failure_line.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

// The consumer is given render() as its callback before the labels and the button exist, so the
// first render() waits until the end of the body, when each widget it touches has been created.
TrashRowWidget::TrashRowWidget(ProviderContainer &container, QWidget *parent)
    : CardFrame(parent), consumer_(new Consumer(this, container, [this] { render(); })),
      title_(text({}, Tone::text(), QFont::DemiBold, 1)), size_(text({}, Tone::text(0.7))),
      working_(workingIndicator()), empty_(pushButton(QStringLiteral("Esvaziar Lixeira"))), failure_(new FailureLine) {
    setObjectName(QStringLiteral("trashRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(icon(MaterialIcon::deleteIcon, 22, Tone::text(0.85), QStringLiteral("Lixeira")));
    title_->setObjectName(QStringLiteral("trashTitle"));
    // The refusal is a long sentence: it wraps rather than widening the page.
    title_->setWordWrap(true);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 gives the title the spare width, which keeps the size, the circle and the button
    // at the right edge.
    row->addWidget(title_, 1);
    size_->setObjectName(QStringLiteral("trashSize"));
    row->addWidget(size_);
    // Named apart from the disk cards' refresh circles, which are counted as theirs.
    working_->setObjectName(QStringLiteral("trashWorking"));
    row->addWidget(working_);
    empty_->setObjectName(QStringLiteral("emptyTrashButton"));
    row->addWidget(empty_);
    column->addLayout(row);
    failure_->setObjectName(QStringLiteral("trashFailure"));
    column->addWidget(failure_);
    // No `done` is passed: the result reaches the row as `last` in trashEmptyProvider's state,
    // which render() shows.
    connect(empty_, &QPushButton::clicked, this,
            [this] { confirmAndEmptyTrash(this, consumer_->container(), PageLanguage::portuguese); });
    render();
}

void TrashRowWidget::render() {
    const AsyncValue<TrashContents> contents = consumer_->watch(trashContentsProvider);
    const TrashEmptyState emptying = consumer_->watch(trashEmptyProvider);

    QString title = QStringLiteral("Lixeira");
    QString size;
    // Stays false while nothing is measured yet, after an error and for an empty Trash, so the
    // button is hidden in those three cases.
    bool offerEmpty = false;
    // A value is looked at before an error, so the error text appears only when there is no value
    // to show.
    if (const std::optional<TrashContents> &value = contents.valueOrNull()) {
        if (!value->readable) {
            title = QStringLiteral("Lixeira: sem permissão para ler. Permita em Ajustes do Sistema > Privacidade e "
                                   "Segurança > Acesso Total ao Disco.");
            offerEmpty = true;
        } else if (value->items == 0) {
            title = QStringLiteral("Lixeira vazia");
        } else {
            size = SizeText::oneDecimal(value->bytes);
            offerEmpty = true;
        }
    } else if (contents.isError()) {
        size = QStringLiteral("Erro: ") + failureText(contents.error());
    }
    title_->setText(title);
    title_->setAccessibleName(title);
    size_->setText(size);
    size_->setAccessibleName(size);
    size_->setVisible(!size.isEmpty());
    // True only before there is either a value or an error; once one of them exists, the circle
    // shows only while an emptying runs.
    const bool measuring = !contents.hasValue() && !contents.isError();
    working_->setVisible(measuring || emptying.running);
    empty_->setVisible(offerEmpty);
    // The button stays in place but disabled during an emptying, since the notifier would answer a
    // second request with `failed`.
    empty_->setEnabled(!emptying.running);
    // Before the first emptying, and again once a new one starts, `last` is unset and the line
    // gets a null string.
    failure_->setMessage(emptying.last ? emptying.last->text(PageLanguage::portuguese) : QString());
}

} // namespace zazo
