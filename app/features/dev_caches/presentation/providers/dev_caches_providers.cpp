/*
 * Builds the object graph of the developer caches feature: one data source, a repository over it,
 * and three use cases that share that repository. Each factory obtains the layer below it through
 * ref.watch, so the dependency chain can be read from the lambdas. At the top, devCachesProvider
 * awaits the listing use case and publishes its result.
 */
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"

#include "features/dev_caches/data/datasources/dev_caches_datasource_impl.h"
#include "features/dev_caches/data/repositories/dev_caches_repository_impl.h"

namespace zazo {

// The return type is spelled out so that the lambda yields the interface pointer rather than one
// to the concrete class.
const Provider<std::shared_ptr<DevCachesDatasource>> devCachesDatasourceProvider(
    [](Ref) -> std::shared_ptr<DevCachesDatasource> { return std::make_shared<DevCachesDatasourceImpl>(); },
    "devCachesDatasourceProvider");

const Provider<std::shared_ptr<DevCachesRepository>> devCachesRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<DevCachesRepository> {
        return std::make_shared<DevCachesRepositoryImpl>(ref.watch(devCachesDatasourceProvider));
    },
    "devCachesRepositoryProvider");

const Provider<std::shared_ptr<GetDevCachesUseCase>> getDevCachesUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetDevCachesUseCase>(ref.watch(devCachesRepositoryProvider)); },
    "getDevCachesUseCaseProvider");

const Provider<std::shared_ptr<MeasureDevCacheUseCase>> measureDevCacheUseCaseProvider(
    [](Ref ref) { return std::make_shared<MeasureDevCacheUseCase>(ref.watch(devCachesRepositoryProvider)); },
    "measureDevCacheUseCaseProvider");

const Provider<std::shared_ptr<CleanDevCacheUseCase>> cleanDevCacheUseCaseProvider(
    [](Ref ref) { return std::make_shared<CleanDevCacheUseCase>(ref.watch(devCachesRepositoryProvider)); },
    "cleanDevCacheUseCaseProvider");

const FutureProvider<DevCacheListEntity> devCachesProvider(
    [](Ref ref) -> QCoro::Task<DevCacheListEntity> {
        // This local shared pointer keeps the use case alive while the coroutine is suspended.
        const auto useCase = ref.watch(getDevCachesUseCaseProvider);
        co_return co_await useCase->call();
    },
    "devCachesProvider");

} // namespace zazo
