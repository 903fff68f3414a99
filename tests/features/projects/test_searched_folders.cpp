// The searched folders: the usual ones that exist, each folder once whatever name reaches
// it, the user's additions and removals (a removed default stays away), and the settings
// that keep them between runs.
#include "features/projects/data/datasources/projects_datasource_impl.h"
#include "memory_folder_settings.h"
#include "support/await.h"
#include "support/temp_home.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zazo;

namespace {

// "~/path" for each folder, "(missing)" after one that does not exist, "(added)" after one
// the user added.
QStringList shown(const QString &home, const SearchedFoldersEntity &folders) {
    QStringList lines;
    for (const SearchedFolderEntity &folder : folders.folders)
        lines.append("~" + folder.path.mid(home.size()) + (folder.isDefault ? "" : " (added)")
                     + (folder.exists ? "" : " (missing)"));
    return lines;
}

} // namespace

class TestSearchedFolders : public QObject {
    Q_OBJECT

private slots:
    void theUsualFoldersThatExistEachOnce() {
        test::TempHome home;
        home.mkdir("Developer");
        home.mkdir("Projects");
        home.symlink(home.path() + "/Projects", "projects"); // the same folder by another name
        home.writeFile("code", 1);                            // not a folder
        home.mkdir("Documents/site");
        home.mkdir("Desktop/app");
        home.mkdir("Elsewhere");
        home.symlink(home.path() + "/Elsewhere", "work"); // followed
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());

        QCOMPARE(shown(home.path(), test::awaitValue(source.searchedFolders())),
                 (QStringList{"~/Developer", "~/Projects", "~/work"}));
    }

    void addingAndRemovingFolders() {
        test::TempHome home;
        home.mkdir("Developer");
        home.mkdir("Projects");
        home.mkdir("Documents");
        home.symlink(home.path() + "/Projects", "projects");
        auto settings = std::make_shared<test::MemoryFolderSettings>();
        ProjectsDatasourceImpl source(settings);
        const auto folders = [&] { return shown(home.path(), test::awaitValue(source.searchedFolders())); };

        source.addSearchedFolder(home.path() + "/Documents");
        source.addSearchedFolder(home.path() + "/Gone");
        source.addSearchedFolder(home.path() + "/Documents/"); // the same folder again
        QCOMPARE(folders(), (QStringList{"~/Developer", "~/Projects", "~/Documents (added)", "~/Gone (added) (missing)"}));

        // A removed default stays away, also under its other name, and is kept as an exclusion.
        source.removeSearchedFolder(home.path() + "/Projects");
        source.removeSearchedFolder(home.path() + "/Gone");
        QCOMPARE(folders(), (QStringList{"~/Developer", "~/Documents (added)"}));
        QCOMPARE(settings->list, (SearchedFolderList{{home.path() + "/Documents"}, {home.path() + "/Projects"}}));

        // Adding it again takes the exclusion back.
        source.addSearchedFolder(home.path() + "/Projects");
        QCOMPARE(folders(), (QStringList{"~/Developer", "~/Projects", "~/Documents (added)"}));
        QCOMPARE(settings->list, (SearchedFolderList{{home.path() + "/Documents"}, {}}));
    }

    void theProgramsSettingsKeepTheList() {
        QTemporaryDir config;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QCoreApplication::setOrganizationName(QStringLiteral("CorvaneTest"));
        QCoreApplication::setApplicationName(QStringLiteral("searched-folders"));
        const SearchedFolderList list{{"/Users/dev/Documents", "/Volumes/Work/src"}, {"/Users/dev/Projects"}};
        ProjectFoldersSettingsImpl().save(list);
        QCOMPARE(ProjectFoldersSettingsImpl().load(), list);
        QCOMPARE(ProjectFoldersSettingsImpl().load().paths("/Users/dev").mid(0, 2),
                 (QStringList{"/Users/dev/Developer", "/Users/dev/projects"}));
    }
};

QTEST_GUILESS_MAIN(TestSearchedFolders)
#include "test_searched_folders.moc"
