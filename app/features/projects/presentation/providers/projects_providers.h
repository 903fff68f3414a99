#pragma once

#include "core/state/providers.h"
#include "features/projects/data/datasources/project_folders_settings.h"
#include "features/projects/data/datasources/projects_datasource.h"
#include "features/projects/domain/repositories/projects_repository.h"
#include "features/projects/domain/usecases/change_searched_folders_use_case.h"
#include "features/projects/domain/usecases/clean_project_artifact_use_case.h"
#include "features/projects/domain/usecases/get_projects_use_case.h"
#include "features/projects/domain/usecases/get_searched_folders_use_case.h"
#include "features/projects/domain/usecases/measure_project_use_case.h"

#include <memory>

namespace zazo {

extern const Provider<std::shared_ptr<ProjectFoldersSettings>> projectFoldersSettingsProvider;
extern const Provider<std::shared_ptr<ProjectsDatasource>> projectsDatasourceProvider;
extern const Provider<std::shared_ptr<ProjectsRepository>> projectsRepositoryProvider;
extern const Provider<std::shared_ptr<GetSearchedFoldersUseCase>> getSearchedFoldersUseCaseProvider;
extern const Provider<std::shared_ptr<ChangeSearchedFoldersUseCase>> changeSearchedFoldersUseCaseProvider;
extern const Provider<std::shared_ptr<GetProjectsUseCase>> getProjectsUseCaseProvider;
extern const Provider<std::shared_ptr<MeasureProjectUseCase>> measureProjectUseCaseProvider;
extern const Provider<std::shared_ptr<CleanProjectArtifactUseCase>> cleanProjectArtifactUseCaseProvider;

// The searched folders. Invalidate it after the user changed the list; the projects follow.
extern const FutureProvider<SearchedFoldersEntity> searchedFoldersProvider;

// The projects with artifact folders in the searched folders. Invalidate it to look again;
// a newer look cancels the discovery walks of the one it overtakes.
extern const FutureProvider<ProjectListEntity> projectsProvider;

} // namespace zazo
