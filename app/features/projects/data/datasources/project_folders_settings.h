#pragma once

#include "features/projects/domain/entities/searched_folder_list.h"

namespace zazo {

// Where the user's changes to the searched folders are kept between runs: the one thing the
// program persists.
class ProjectFoldersSettings {
public:
    virtual ~ProjectFoldersSettings() = default;

    virtual SearchedFolderList load() const = 0;
    virtual void save(const SearchedFolderList &list) = 0;
};

// In the program's QSettings (the organisation and application names set at start-up).
class ProjectFoldersSettingsImpl final : public ProjectFoldersSettings {
public:
    SearchedFolderList load() const override;
    void save(const SearchedFolderList &list) override;
};

} // namespace zazo
