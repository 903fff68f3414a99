#pragma once

#include "core/batch/batch_progress.h"
#include "core/batch/batch_report.h"
#include "core/state/providers.h"
#include "features/scanner/domain/entities/scanner_item_entity.h"
#include "features/scanner/presentation/providers/selection_key.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <deque>

namespace zazo {

// A removal waiting for its turn; granted() is emitted exactly once, when the turn comes.
class RemovalTurn : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void granted();
};

// What each scanner page has selected for removal, by key (a section's page, or an application
// cleaned from the overview). An absent key is an empty selection. Every change publishes a
// new table; lists inside a published table never change.
using SelectionTable = QMap<SelectionKey, QStringList>;

class ScannerController : public Notifier<SelectionTable> {
    Q_OBJECT
public:
    SelectionTable build() override { return {}; }

    // Removes every occurrence of `path` from the key's list, or appends it when absent.
    void toggleSelection(const SelectionKey &key, const QString &path);
    // The key's list becomes `paths`, in their order.
    void selectAll(const SelectionKey &key, const QStringList &paths);
    // The key's list becomes empty; the key stays.
    void deselectAll(const SelectionKey &key);
    // Drops from the key's list every path that `listed` does not hold, keeping the order of
    // the rest: an entry that vanished may come back with new content, and must not be removed
    // unseen. Publishes only when something was dropped.
    void keepOnly(const SelectionKey &key, const QSet<QString> &listed);

    // Moves each of the key's entries to the Trash (or deletes it when `permanent`), one
    // after another as a batch run, publishing progress on deleteProgressProvider; each step
    // is named after the entry. Afterwards the key's list holds only the entries that were
    // not removed (failed, or never started after a Stop), in their order, and whatever other
    // keys gained meanwhile is kept. A failed entry still counts as handled in the progress;
    // the report tells which failed and why. A removal started while another runs takes the
    // list selected now and waits for its turn, so entries are never handled in parallel and
    // each removal's progress runs from start to idle on its own.
    // `sizes` are the entries' sizes as listed: a step that moved its entry to the Trash
    // reports that many bytes moved there. Afterwards the Trash is measured again.
    QCoro::Task<BatchReport> deleteSelected(SelectionKey key, bool permanent, QHash<QString, qint64> sizes = {});

private:
    void replaceList(const SelectionKey &key, QStringList paths);
    // Hands the turn to the longest-waiting removal, or marks that none runs.
    void passTurn();

    bool removalRunning_ = false;
    std::deque<RemovalTurn *> waiting_;
};

extern const NotifierProvider<ScannerController> scannerControllerProvider;

// Progress of the running scanner removal; drives the pages' overlays and disables their
// controls.
extern const NotifierProvider<BatchProgressNotifier> deleteProgressProvider;

} // namespace zazo
