/*
 * Asks before the Trash is emptied, then runs the emptying and passes on how it ended.
 * offerEmptyTrash ties a report's request to confirmAndEmptyTrash, which words the question from
 * the last measurement and, on acceptance, starts emptyThenTell. Widgets may vanish while the
 * question is open or the emptying runs, so the anchor and the notifier are held as QPointers and
 * tested before use.
 */
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"

#include "core/async/started_task.h"
#include "core/format/size_text.h"
#include "core/state/provider_container.h"
#include "features/trash/presentation/providers/trash_providers.h"
#include "widgets/alert_dialog.h"
#include "widgets/batch_report_view.h"
#include "widgets/material_icon.h"

#include <QPointer>
#include <QWidget>

namespace zazo {
namespace {

// Takes its arguments by value, so the coroutine keeps its own copies while suspended, long after
// the dialog's lambda has returned.
QCoro::Task<> emptyThenTell(QPointer<QWidget> anchor, QPointer<TrashEmptyNotifier> notifier,
                            std::function<void(const TrashEmptyResult &)> done) {
    if (!notifier) co_return;
    const TrashEmptyResult result = co_await notifier->empty();
    // Tested after the await, because the anchor may have been destroyed in the meantime; `done`
    // may also be empty, its default.
    if (anchor && done) done(result);
}

} // namespace

QString emptyTrashMessage(const std::optional<TrashContents> &contents, PageLanguage language) {
    const bool pt = language == PageLanguage::portuguese;
    if (!contents || !contents->readable)
        return pt ? QStringLiteral("Tudo o que está na Lixeira será apagado permanentemente. Não pode ser desfeito.")
                  : QStringLiteral("Everything in the Trash will be deleted permanently. This cannot be undone.");
    const QString pattern = pt ? QStringLiteral("Os %1 itens (%2) serão apagados permanentemente. Não pode ser desfeito.")
                               : QStringLiteral("All %1 items (%2) will be deleted permanently. This cannot be undone.");
    // The count fills %1 and the size then fills %2: 3 items give "All 3 items (%2) ..." after the
    // first arg.
    return pattern.arg(contents->items).arg(SizeText::oneDecimal(contents->bytes));
}

void confirmAndEmptyTrash(QWidget *anchor, ProviderContainer &container, PageLanguage language,
                          std::function<void(const TrashEmptyResult &)> done) {
    const bool pt = language == PageLanguage::portuguese;
    AlertDialog::Options options;
    options.icon = MaterialIcon::deleteForever;
    options.iconTone = Tone::red();
    options.title = pt ? QStringLiteral("Esvaziar a Lixeira?") : QStringLiteral("Empty the Trash?");
    // Read once, so the message keeps the figures from when the question was opened, even if the
    // Trash is measured again meanwhile.
    options.message = emptyTrashMessage(container.read(trashContentsProvider).valueOrNull(), language);
    options.confirmText = pt ? QStringLiteral("Esvaziar Lixeira") : QStringLiteral("Empty Trash");
    options.confirmStyle = AlertDialog::ConfirmStyle::destructive;
    options.cancelText = pt ? QStringLiteral("Cancelar") : QStringLiteral("Cancel");
    // Nothing is deleted by a stray Return: the safe button is the default one.
    options.returnKey = AlertDialog::KeyAction::cancel;
    // The parent is the anchor's window, not the anchor, so the dialog can outlive the anchor;
    // hence the guard below. With a null anchor the Trash is still emptied on acceptance, but
    // `done` is not called.
    auto *dialog = new AlertDialog(options, anchor ? anchor->window() : nullptr);
    dialog->setObjectName(QStringLiteral("emptyTrashAlert"));
    QPointer<QWidget> guard(anchor);
    QPointer<TrashEmptyNotifier> notifier = &container.notifier(trashEmptyProvider);
    QObject::connect(dialog, &QDialog::accepted, dialog, [guard, notifier, done] {
        startTask(emptyThenTell(guard, notifier, done), QStringLiteral("Emptying the Trash failed"));
    });
    dialog->open();
}

void offerEmptyTrash(BatchReportView *report, ProviderContainer &container, PageLanguage language) {
    QObject::connect(report, &BatchReportView::emptyTrashRequested, report, [report, &container, language] {
        // The inner lambda may use the bare `report` because it is also the anchor: emptyThenTell
        // skips `done` once it is gone. The container is held by reference and must outlive the
        // report.
        confirmAndEmptyTrash(report, container, language, [report, language](const TrashEmptyResult &result) {
            report->trashEmptied(result.text(language));
        });
    });
}

} // namespace zazo
