#pragma once

#include "features/projects/data/datasources/project_folders_settings.h"

namespace zazo::test {

// The user's searched-folder changes kept in memory instead of the program's settings.
class MemoryFolderSettings : public ProjectFoldersSettings {
public:
    SearchedFolderList list;

    SearchedFolderList load() const override { return list; }
    void save(const SearchedFolderList &next) override { list = next; }
};

} // namespace zazo::test
