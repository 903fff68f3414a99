#pragma once

#include "support/fake_tools.h"
#include "support/temp_home.h"

namespace zazo::test {

// The disk tools of a typical developer's Mac, answering from tests/fixtures: `df -h /` with
// the root volume, `df -h /System/Volumes/Data` with the data volume of a Sonoma Mac, `df -h`
// with every mount (Data, Preboot, a backup disk, a simulator runtime…).
inline void addMacDf(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h /System/Volumes/Data"), QStringLiteral("disk/df_h_data.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")}});
}

// `osascript` as Finder answers "empty trash": it empties HOME's .Trash and exits 0; with
// `stderrText` (osascript's "execution error: ... (-1743)" line) it fails with exit 1 and
// leaves the Trash as it was.
inline void addMacOsascriptEmptyingTrash(FakeTools &tools, const QString &stderrText = {}) {
    if (!stderrText.isEmpty()) {
        tools.add(QStringLiteral("osascript"), {}, 1, stderrText);
        return;
    }
    tools.addScript(QStringLiteral("osascript"),
                    QStringLiteral("/bin/rm -rf \"$HOME\"/.Trash/* \"$HOME\"/.Trash/.[!.]*\nexit 0"));
}

// `which` as on a Mac: the first executable of that name on the PATH it was given, exit 1
// and silence when there is none.
inline void addMacWhich(FakeTools &tools) {
    tools.addScript(QStringLiteral("which"),
                    QStringLiteral("IFS=:\nfor d in $PATH; do\n  if [ -x \"$d/$1\" ] && [ ! -d \"$d/$1\" ]; then "
                                   "printf '%s\\n' \"$d/$1\"; exit 0; fi\ndone\nexit 1"));
}

// The tools the Docker feature asks on a Mac with Docker Desktop, answering from
// tests/fixtures/docker: `mount` and `df -k` with four external drives (apfs, hfs, exfat,
// msdos) and one under 1 GiB; `df -k <path>` on the Data volume; `du -sk` printing 2048;
// `which` (addMacWhich); and `docker`'s summary, verbose and prune reports. `df -h` answers as
// addMacDf does. With `desktopRunning`, `pgrep -f com.docker.backend` finds Docker Desktop's
// backend and `lsof -t` its VM holding the disk image; otherwise nothing runs, the client
// cannot reach an engine and lsof finds nobody (exit 1, silent).
inline void addMacDocker(FakeTools &tools, bool desktopRunning = true) {
    tools.addFromFixture(QStringLiteral("mount"), QStringLiteral("docker/mount.txt"));
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h /System/Volumes/Data"), QStringLiteral("disk/df_h_data.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")},
                                               {QStringLiteral("-k"), QStringLiteral("docker/df_k.txt")},
                                               {QString(), QStringLiteral("docker/df_k_data.txt")}});
    tools.addFromFixture(QStringLiteral("du"), QStringLiteral("docker/du_sk.txt"));
    addMacWhich(tools);
    if (desktopRunning) {
        tools.addByArguments(QStringLiteral("pgrep"), {{QStringLiteral("-f com.docker.backend"), QStringLiteral("docker/pgrep_backend.txt")}});
        tools.add(QStringLiteral("lsof"), QStringLiteral("4127\n"));
        tools.addByArguments(QStringLiteral("docker"),
                             {{QStringLiteral("system df --format {{json .}}"), QStringLiteral("docker/system_df.ndjson")},
                              {QStringLiteral("system df -v --format {{json .}}"), QStringLiteral("docker/system_df_v.json")},
                              {QStringLiteral("system prune -f"), QStringLiteral("docker/system_prune.txt")}});
    } else {
        tools.add(QStringLiteral("pgrep"), QString(), 1);
        tools.add(QStringLiteral("lsof"), QString(), 1);
        tools.add(QStringLiteral("docker"), QString(), 1,
                  QStringLiteral("Cannot connect to the Docker daemon at unix:///var/run/docker.sock. "
                                 "Is the docker daemon running?\n"));
    }
}

// The scanned folders of a typical developer's Mac, as sparse files (their sizes cost no disk):
// browser, editor and creative-tool caches, system logs, a DerivedData project, and a
// Downloads folder with an installer, pictures, a document, an archive and a hidden file.
inline void addMacHome(const TempHome &home) {
    constexpr qint64 MiB = 1024 * 1024;
    const struct {
        const char *path;
        qint64 size;
    } files[] = {
        {"Library/Caches/com.google.Chrome/Default/Cache/Cache_Data/data_1", 1434 * MiB},
        {"Library/Caches/com.google.Chrome/Default/Code Cache/js/index", 96 * MiB},
        {"Library/Caches/com.apple.Safari/Cache.db", 212 * MiB},
        {"Library/Caches/com.apple.Safari/WebKitCache/Version 16/Blobs/blob", 41 * MiB},
        {"Library/Caches/com.microsoft.VSCode/CachedData/1a2b3c/chrome/js/blob", 622 * MiB},
        {"Library/Caches/com.microsoft.VSCode.ShipIt/update.zip", 118 * MiB},
        {"Library/Caches/com.adobe.Photoshop/Cache/gpu.bin", 388 * MiB},
        {"Library/Caches/com.figma.Desktop/Cache/blob_data", 153 * MiB},
        {"Library/Caches/com.spotify.client/Data/storage.bin", 91 * MiB},
        {"Library/Caches/Homebrew/downloads/node--22.2.0.arm64_sonoma.bottle.tar.gz", 302 * MiB},
        {"Library/Logs/CoreSimulator/CoreSimulator.log", 46 * MiB},
        {"Library/Logs/DiagnosticReports/Xcode-2024-05-14-101512.ips", 2 * MiB},
        {"Library/Logs/com.apple.xpc.launchd/launchd.log", MiB / 2},
        {"Library/Developer/Xcode/DerivedData/MyApp-bqxjzkgfhtdrwmaeyvcusnlpoiek/Build/Intermediates.noindex/obj.o",
         2150 * MiB},
        {"Library/Developer/Xcode/DerivedData/ModuleCache.noindex/Foundation.pcm", 812 * MiB},
        {"Downloads/Xcode_15.4.dmg", 3120 * MiB},
        {"Downloads/Screenshot 2024-05-14 at 10.21.07.png", 3 * MiB / 2},
        {"Downloads/IMG_2048.HEIC", 3 * MiB},
        {"Downloads/Invoice-0042.pdf", 210 * 1024},
        {"Downloads/project-backup.tar.gz", 75 * MiB},
        {"Downloads/.DS_Store", 6 * 1024},
    };
    for (const auto &file : files) home.writeFile(QString::fromUtf8(file.path), file.size);
    home.mkdir(QStringLiteral(".Trash"));
}

// Xcode installed in the Applications folder as `bundle` (Xcode.app, Xcode-beta.app,
// Xcode_16.2.app...): the bundle and its developer folder, which the Command Line Tools lack.
inline void addMacXcodeApp(FakeTools &tools, const QString &bundle = QStringLiteral("Xcode.app")) {
    tools.addApplication(bundle + QStringLiteral("/Contents/Developer"));
}

// Xcode, in the Applications folder, and its simulator tool with six installed runtimes (iOS 17.0 and 18.2, watchOS, tvOS,
// visionOS never used, and an iOS 16.4 image the system is still deleting), and two devices
// whose runtime is gone (those of addMacDevCaches). Every other call, such as a delete,
// prints nothing and succeeds.
inline void addMacXcrun(FakeTools &tools) {
    addMacXcodeApp(tools);
    tools.addByArguments(QStringLiteral("xcrun"),
                         {{QStringLiteral("simctl runtime list -j"), QStringLiteral("simulators/simctl_runtime_list.json")},
                          {QStringLiteral("simctl list devices unavailable -j"),
                           QStringLiteral("dev_caches/simctl_list_devices_unavailable.json")}});
}

// The developer caches of a Mac used for iOS, web and JVM work, as sparse files, each with a
// date: two Xcode archives, three iOS and one watchOS DeviceSupport versions, simulator
// caches, two simulator devices whose runtime is gone (the udids of
// dev_caches/simctl_list_devices_unavailable.json), npm, Yarn, Gradle (caches and a
// wrapper), Maven, Cargo (registry and git) and Go modules. Entries and their folders carry
// their own date, so the newest comes first. With addMacHome, Homebrew's downloads too.
inline void addMacDevCaches(const TempHome &home) {
    constexpr qint64 MiB = 1024 * 1024;
    const struct {
        const char *path;
        qint64 size;
        const char *date;
    } files[] = {
        {"Library/Developer/Xcode/Archives/2024-11-02/MyApp 02-11-2024, 10.14.xcarchive/Products/Applications/MyApp.app/MyApp", 180 * MiB, "2024-11-02"},
        {"Library/Developer/Xcode/Archives/2024-11-02/MyApp 02-11-2024, 10.14.xcarchive/dSYMs/MyApp.app.dSYM/Contents/Resources/DWARF/MyApp", 220 * MiB, "2024-11-02"},
        {"Library/Developer/Xcode/Archives/2025-03-18/MyApp 18-03-2025, 16.40.xcarchive/Products/Applications/MyApp.app/MyApp", 240 * MiB, "2025-03-18"},
        {"Library/Developer/Xcode/iOS DeviceSupport/16.4 (20E247)/Symbols/usr/lib/dyld", 2150 * MiB, "2023-05-02"},
        {"Library/Developer/Xcode/iOS DeviceSupport/17.5.1 (21F90)/Symbols/System/Library/Caches/dyld_shared_cache_arm64e", 3480 * MiB, "2024-06-11"},
        {"Library/Developer/Xcode/iOS DeviceSupport/18.1 (22B83)/Symbols/System/Library/Caches/dyld_shared_cache_arm64e", 3910 * MiB, "2024-11-20"},
        {"Library/Developer/Xcode/watchOS DeviceSupport/Watch6,1 10.4 (21T576)/Symbols/usr/lib/dyld", 1240 * MiB, "2024-04-08"},
        {"Library/Developer/CoreSimulator/Caches/dyld/23E224/com.apple.CoreSimulator.SimRuntime.iOS-17-4/dyld_sim_shared_cache_arm64", 660 * MiB, "2025-02-14"},
        {"Library/Developer/CoreSimulator/Devices/6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61/data/Containers/Data/Application/app.db", 850 * MiB, "2023-09-30"},
        {"Library/Developer/CoreSimulator/Devices/A0C4D2B7-3E19-4F6A-8C25-71E9B3D0F5C8/data/Library/Caches/cache.db", 310 * MiB, "2023-08-21"},
        {".npm/_cacache/content-v2/sha512/3f/a1/9c0e2b7d4f6a8e1c5b3d7f9a2c4e6b8d0f1a3c5e7b9d2f4a6c8e0b1d3f5a7c9e", 1320 * MiB, "2025-03-30"},
        {".npm/_cacache/index-v5/1b/7e/4d2f8a6c0e3b5d7f9a1c3e5b7d9f2a4c6e8b0d1f3a5c7e9b2d4f6a8c0e1b3d5f", 2 * MiB, "2025-03-30"},
        {"Library/Caches/Yarn/v6/npm-react-18.2.0-555bd98592883255fa00de14f1151a917b5d77d5/node_modules/react/index.js", 420 * MiB, "2024-12-05"},
        {".gradle/caches/modules-2/files-2.1/org.jetbrains.kotlin/kotlin-stdlib/1.9.22/kotlin-stdlib-1.9.22.jar", 2260 * MiB, "2025-03-01"},
        {".gradle/wrapper/dists/gradle-8.5-bin/5t9huq95ubn472n8rpzujfbqh/gradle-8.5-bin.zip", 130 * MiB, "2024-01-10"},
        {".m2/repository/org/springframework/spring-core/6.1.2/spring-core-6.1.2.jar", 760 * MiB, "2024-10-17"},
        {".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde-1.0.197.crate", 540 * MiB, "2025-01-22"},
        {".cargo/git/db/tokio-3b5ef4a2c1d0e9f8/objects/pack/pack.pack", 60 * MiB, "2024-09-03"},
        {"go/pkg/mod/cache/download/golang.org/x/net/@v/v0.22.0.zip", 690 * MiB, "2025-02-27"},
    };
    for (const auto &file : files) {
        const QString path = QString::fromUtf8(file.path);
        home.writeFile(path, file.size);
        home.setModified(path, QDateTime(QDate::fromString(QString::fromLatin1(file.date), Qt::ISODate), QTime(12, 0), Qt::UTC));
    }
    // An entry's own date decides its place; writing inside a folder changed it.
    const struct {
        const char *path;
        const char *date;
    } entries[] = {
        {"Library/Developer/Xcode/Archives/2024-11-02/MyApp 02-11-2024, 10.14.xcarchive", "2024-11-02"},
        {"Library/Developer/Xcode/Archives/2025-03-18/MyApp 18-03-2025, 16.40.xcarchive", "2025-03-18"},
        {"Library/Developer/Xcode/iOS DeviceSupport/16.4 (20E247)", "2023-05-02"},
        {"Library/Developer/Xcode/iOS DeviceSupport/17.5.1 (21F90)", "2024-06-11"},
        {"Library/Developer/Xcode/iOS DeviceSupport/18.1 (22B83)", "2024-11-20"},
        {"Library/Developer/Xcode/watchOS DeviceSupport/Watch6,1 10.4 (21T576)", "2024-04-08"},
    };
    for (const auto &entry : entries)
        home.setModified(QString::fromUtf8(entry.path),
                         QDateTime(QDate::fromString(QString::fromLatin1(entry.date), Qt::ISODate), QTime(12, 0), Qt::UTC));
    home.mkdir(QStringLiteral(".Trash"));
}

} // namespace zazo::test
