#pragma once

#include "core/state/providers.h"
#include "features/trash/data/datasources/trash_datasource.h"
#include "features/trash/domain/entities/trash_contents.h"
#include "features/trash/domain/entities/trash_empty_result.h"
#include "features/trash/domain/repositories/trash_repository.h"
#include "features/trash/domain/usecases/empty_trash_use_case.h"
#include "features/trash/domain/usecases/measure_trash_use_case.h"

#include <memory>
#include <optional>

namespace zazo {

extern const Provider<std::shared_ptr<TrashDatasource>> trashDatasourceProvider;
extern const Provider<std::shared_ptr<TrashRepository>> trashRepositoryProvider;
extern const Provider<std::shared_ptr<MeasureTrashUseCase>> measureTrashUseCaseProvider;
extern const Provider<std::shared_ptr<EmptyTrashUseCase>> emptyTrashUseCaseProvider;

// The user's Trash: ~/.Trash plus `.Trashes/<uid>` on every mounted external volume that
// the disk figures list on a device node (network shares never). Measured again whenever
// the disk figures are, and by every run that moved something to the Trash.
extern const FutureProvider<TrashContents> trashContentsProvider;

struct TrashEmptyState {
    bool running = false;
    std::optional<TrashEmptyResult> last; // how the last emptying ended, until the next starts

    bool operator==(const TrashEmptyState &) const = default;
};

// Empties the Trash through Finder, one emptying at a time; afterwards the Trash and the
// disk figures are measured again.
class TrashEmptyNotifier : public Notifier<TrashEmptyState> {
    Q_OBJECT
public:
    TrashEmptyState build() override { return {}; }

    // Answers at once with `failed` and no text when an emptying is already under way.
    QCoro::Task<TrashEmptyResult> empty();
};

extern const NotifierProvider<TrashEmptyNotifier> trashEmptyProvider;

// What a run that moved entries into the Trash calls afterwards.
void invalidateTrash(const Ref &ref);

} // namespace zazo
