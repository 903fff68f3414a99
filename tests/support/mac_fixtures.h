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

// Xcode's simulator tool with six installed runtimes (iOS 17.0 and 18.2, watchOS, tvOS,
// visionOS never used, and an iOS 16.4 image the system is still deleting). Every other
// call, such as a delete, prints nothing and succeeds.
inline void addMacXcrun(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("xcrun"),
                         {{QStringLiteral("simctl runtime list -j"), QStringLiteral("simulators/simctl_runtime_list.json")}});
}

} // namespace zazo::test
