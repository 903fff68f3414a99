/*
 * Wires the projects feature as a chain of providers: the settings feed the data source, the data
 * source feeds the repository, and the five use cases share that repository. Each link obtains its
 * dependency through ref.watch instead of building it, so the concrete implementations are named
 * only in the first three definitions. The two future providers at the end run use cases: the
 * searched folders load first, and their result becomes the input of the project discovery.
 */
#include "features/projects/presentation/providers/projects_providers.h"

#include "features/projects/data/datasources/projects_datasource_impl.h"
#include "features/projects/data/repositories/projects_repository_impl.h"

namespace zazo {

// A const at namespace scope is private to its source file unless an earlier declaration says
// extern, so these definitions rely on the header included above for their external linkage.
const Provider<std::shared_ptr<ProjectFoldersSettings>> projectFoldersSettingsProvider(
    [](Ref) -> std::shared_ptr<ProjectFoldersSettings> { return std::make_shared<ProjectFoldersSettingsImpl>(); },
    "projectFoldersSettingsProvider");

const Provider<std::shared_ptr<ProjectsDatasource>> projectsDatasourceProvider(
    [](Ref ref) -> std::shared_ptr<ProjectsDatasource> {
        return std::make_shared<ProjectsDatasourceImpl>(ref.watch(projectFoldersSettingsProvider));
    },
    "projectsDatasourceProvider");

const Provider<std::shared_ptr<ProjectsRepository>> projectsRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<ProjectsRepository> {
        return std::make_shared<ProjectsRepositoryImpl>(ref.watch(projectsDatasourceProvider));
    },
    "projectsRepositoryProvider");

const Provider<std::shared_ptr<GetSearchedFoldersUseCase>> getSearchedFoldersUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetSearchedFoldersUseCase>(ref.watch(projectsRepositoryProvider)); },
    "getSearchedFoldersUseCaseProvider");

const Provider<std::shared_ptr<ChangeSearchedFoldersUseCase>> changeSearchedFoldersUseCaseProvider(
    [](Ref ref) { return std::make_shared<ChangeSearchedFoldersUseCase>(ref.watch(projectsRepositoryProvider)); },
    "changeSearchedFoldersUseCaseProvider");

const Provider<std::shared_ptr<GetProjectsUseCase>> getProjectsUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetProjectsUseCase>(ref.watch(projectsRepositoryProvider)); },
    "getProjectsUseCaseProvider");

const Provider<std::shared_ptr<MeasureProjectUseCase>> measureProjectUseCaseProvider(
    [](Ref ref) { return std::make_shared<MeasureProjectUseCase>(ref.watch(projectsRepositoryProvider)); },
    "measureProjectUseCaseProvider");

const Provider<std::shared_ptr<CleanProjectArtifactUseCase>> cleanProjectArtifactUseCaseProvider(
    [](Ref ref) { return std::make_shared<CleanProjectArtifactUseCase>(ref.watch(projectsRepositoryProvider)); },
    "cleanProjectArtifactUseCaseProvider");

const FutureProvider<SearchedFoldersEntity> searchedFoldersProvider(
    [](Ref ref) -> QCoro::Task<SearchedFoldersEntity> {
        const auto useCase = ref.watch(getSearchedFoldersUseCaseProvider);
        co_return co_await useCase->call();
    },
    "searchedFoldersProvider");

const FutureProvider<ProjectListEntity> projectsProvider(
    [](Ref ref) -> QCoro::Task<ProjectListEntity> {
        // Everything taken from ref is taken before the first co_await, so no code after a
        // suspension touches it.
        const auto useCase = ref.watch(getProjectsUseCaseProvider);
        // The token belongs to this run of the provider and goes into the discovery, which lets an
        // overtaken run stop its walks.
        const CancellationToken cancel = ref.cancellation();
        auto searched = ref.watchFuture(searchedFoldersProvider);
        // Discovery cannot start before the folders are here; the list is then moved into the use
        // case, as nothing below reads it again.
        SearchedFoldersEntity folders = co_await searched;
        co_return co_await useCase->call(std::move(folders), cancel);
    },
    "projectsProvider");

} // namespace zazo
