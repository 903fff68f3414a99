#pragma once

#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

// The user's "Add Folder..." and "Remove" in the folders sheet.
class ChangeSearchedFoldersUseCase {
public:
    explicit ChangeSearchedFoldersUseCase(std::shared_ptr<ProjectsRepository> repository)
        : repository_(std::move(repository)) {}

    void add(QString path) const { repository_->addSearchedFolder(std::move(path)); }
    void remove(QString path) const { repository_->removeSearchedFolder(std::move(path)); }

private:
    std::shared_ptr<ProjectsRepository> repository_;
};

} // namespace zazo
