#pragma once

#include "support/fake_tools.h"

namespace zazo::test {

// The disk tools of a typical developer's Mac, answering from tests/fixtures: `df -h /` with
// the root volume, `df -h` with every mount (Data, Preboot, a backup disk, a simulator runtime…).
inline void addMacDf(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")}});
}

// Xcode's simulator tool with six installed runtimes (iOS 17.0 and 18.2, watchOS, tvOS,
// visionOS never used, and an iOS 16.4 image the system is still deleting). Every other
// call, such as a delete, prints nothing and succeeds.
inline void addMacXcrun(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("xcrun"),
                         {{QStringLiteral("simctl runtime list -j"), QStringLiteral("simulators/simctl_runtime_list.json")}});
}

} // namespace zazo::test
