#pragma once

#include "support/fake_tools.h"

namespace zazo::test {

// The disk tools of a typical developer's Mac, answering from tests/fixtures: `df -h /` with
// the root volume, `df -h` with every mount (Data, Preboot, a backup disk, a simulator runtime…).
inline void addMacDf(FakeTools &tools) {
    tools.addByArguments(QStringLiteral("df"), {{QStringLiteral("-h /"), QStringLiteral("disk/df_h_root.txt")},
                                               {QStringLiteral("-h"), QStringLiteral("disk/df_h.txt")}});
}

} // namespace zazo::test
