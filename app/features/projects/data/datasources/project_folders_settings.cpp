/*
 * Keeps the user's added and removed folders as two string lists in QSettings; save() replaces
 * both.
 */
#include "features/projects/data/datasources/project_folders_settings.h"

#include <QSettings>

namespace zazo {
namespace {

// Renaming either key would orphan the lists already stored under it.
const QString kAdded = QStringLiteral("projects/addedFolders");
const QString kRemoved = QStringLiteral("projects/removedFolders");

} // namespace

SearchedFolderList ProjectFoldersSettingsImpl::load() const {
    const QSettings settings;
    // A key never written reads as an empty list, so a first run starts without changes.
    return {settings.value(kAdded).toStringList(), settings.value(kRemoved).toStringList()};
}

void ProjectFoldersSettingsImpl::save(const SearchedFolderList &list) {
    QSettings settings;
    settings.setValue(kAdded, list.added);
    settings.setValue(kRemoved, list.removed);
}

} // namespace zazo
