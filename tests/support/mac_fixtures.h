#pragma once

#include "support/fake_tools.h"

namespace zazo::test {

// The disk tools of a typical developer's Mac, answering from tests/fixtures: `df -h /` with
// the root volume, `df -h` with every mount (Data, Preboot, a backup disk, a simulator runtime…).
inline void addMacDf(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")}});
}

// The tools the Docker feature asks on a Mac with Docker Desktop, answering from
// tests/fixtures/docker: `mount` and `df -k` with four external drives (apfs, hfs, exfat,
// msdos) and one under 1 GiB; `df -k <path>` on the Data volume; `du -sk` printing 2048;
// `which docker`; and `docker`'s summary, verbose and prune reports. `df -h` answers as
// addMacDf does. With `desktopRunning`, `pgrep -f com.docker.backend` finds Docker Desktop's
// backend; otherwise nothing runs and the client cannot reach an engine.
inline void addMacDocker(FakeTools &tools, bool desktopRunning = true) {
    tools.addFromFixture(QStringLiteral("mount"), QStringLiteral("docker/mount.txt"));
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")},
                                               {QStringLiteral("-k"), QStringLiteral("docker/df_k.txt")},
                                               {QString(), QStringLiteral("docker/df_k_data.txt")}});
    tools.addFromFixture(QStringLiteral("du"), QStringLiteral("docker/du_sk.txt"));
    tools.add(QStringLiteral("which"), QStringLiteral("/usr/local/bin/docker\n"));
    if (desktopRunning) {
        tools.addByArguments(QStringLiteral("pgrep"), {{QStringLiteral("-f com.docker.backend"), QStringLiteral("docker/pgrep_backend.txt")}});
        tools.addByArguments(QStringLiteral("docker"),
                             {{QStringLiteral("system df --format {{json .}}"), QStringLiteral("docker/system_df.ndjson")},
                              {QStringLiteral("system df -v --format {{json .}}"), QStringLiteral("docker/system_df_v.json")},
                              {QStringLiteral("system prune -f"), QStringLiteral("docker/system_prune.txt")}});
    } else {
        tools.add(QStringLiteral("pgrep"), QString(), 1);
        tools.add(QStringLiteral("docker"), QString(), 1,
                  QStringLiteral("Cannot connect to the Docker daemon at unix:///var/run/docker.sock. "
                                 "Is the docker daemon running?\n"));
    }
}

// Xcode's simulator tool with six installed runtimes (iOS 17.0 and 18.2, watchOS, tvOS,
// visionOS never used, and an iOS 16.4 image the system is still deleting). Every other
// call, such as a delete, prints nothing and succeeds.
inline void addMacXcrun(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("xcrun"),
                         {{QStringLiteral("simctl runtime list -j"), QStringLiteral("simulators/simctl_runtime_list.json")}});
}

} // namespace zazo::test
