/*
 * Wires the Trash feature from the data source up to the use cases and runs the emptying. The
 * repository and use cases are built from watched providers, so a change below rebuilds what
 * stands on it. trashContentsProvider picks the volumes and measures them;
 * TrashEmptyNotifier::empty has Finder do the work, then invalidates that provider and the disk
 * figures so they are read afresh.
 */
#include "features/trash/presentation/providers/trash_providers.h"

#include "core/failure.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/trash/data/datasources/trash_datasource_impl.h"
#include "features/trash/data/repositories/trash_repository_impl.h"

#include <QPointer>

namespace zazo {

const Provider<std::shared_ptr<TrashDatasource>> trashDatasourceProvider(
    [](Ref) -> std::shared_ptr<TrashDatasource> { return std::make_shared<TrashDatasourceImpl>(); },
    "trashDatasourceProvider");

const Provider<std::shared_ptr<TrashRepository>> trashRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<TrashRepository> {
        return std::make_shared<TrashRepositoryImpl>(ref.watch(trashDatasourceProvider));
    },
    "trashRepositoryProvider");

const Provider<std::shared_ptr<MeasureTrashUseCase>> measureTrashUseCaseProvider(
    [](Ref ref) { return std::make_shared<MeasureTrashUseCase>(ref.watch(trashRepositoryProvider)); },
    "measureTrashUseCaseProvider");

const Provider<std::shared_ptr<EmptyTrashUseCase>> emptyTrashUseCaseProvider(
    [](Ref ref) { return std::make_shared<EmptyTrashUseCase>(ref.watch(trashRepositoryProvider)); },
    "emptyTrashUseCaseProvider");

const FutureProvider<TrashContents> trashContentsProvider(
    [](Ref ref) -> QCoro::Task<TrashContents> {
        // The use case and the token are taken before the first await, so ref is not needed once
        // the device list has arrived.
        const auto useCase = ref.watch(measureTrashUseCaseProvider);
        const CancellationToken cancel = ref.cancellation();
        QStringList volumes;
        try {
            // External drives and disk images sit on a device node; a share names its server.
            for (const DiskDeviceEntity &device : co_await ref.watchFuture(diskDevicesProvider))
                if (device.type == DiskDeviceType::volume && device.filesystem.startsWith(QLatin1String("/dev/")))
                    volumes.append(device.mountPoint);
        } catch (const Failure &) {
            // Without the mount list, ~/.Trash alone is still worth showing.
        }
        // This stands outside the try, so a Failure from the measuring itself, such as a missing
        // HOME, becomes the provider's error instead of being swallowed.
        co_return co_await useCase->call(std::move(volumes), cancel);
    },
    "trashContentsProvider");

QCoro::Task<TrashEmptyResult> TrashEmptyNotifier::empty() {
    // A request made during a run is turned away with an empty detail, so its text is empty too,
    // and the state of the run under way stays untouched.
    if (state().running) co_return TrashEmptyResult{TrashEmptyResult::Kind::failed, {}};
    // The notifier may be destroyed while Finder works, so the coroutine keeps what it needs in
    // locals and checks self before touching the state again.
    const QPointer<TrashEmptyNotifier> self = this;
    const Ref ref = this->ref();
    const auto useCase = ref.read(emptyTrashUseCaseProvider);
    // Set before the await, so that a second call arriving meanwhile meets the check above.
    setState({true, std::nullopt});
    const TrashEmptyResult result = co_await useCase->call();
    if (!self) co_return result;
    // Ending the run and storing its result is one state change, so listeners do not see a
    // finished run without its outcome.
    setState({false, result});
    // Finder may have emptied part of it even when it reported a failure.
    ref.invalidate(trashContentsProvider);
    invalidateDiskFigures(ref);
    co_return result;
}

const NotifierProvider<TrashEmptyNotifier> trashEmptyProvider("trashEmptyProvider");

void invalidateTrash(const Ref &ref) { ref.invalidate(trashContentsProvider); }

} // namespace zazo
