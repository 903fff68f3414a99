#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace zazo::test {

// The user that tests of refused file operations run as: root reads, moves and deletes
// anything whatever the modes, so those tests give root up first.
constexpr uid_t kNobody = 65534;

// Gives up root for nobody, for the rest of the process; does nothing when not root. False
// when that failed: the caller must then fail, never pass as root.
inline bool becomeNobody() {
    if (::geteuid() != 0) return true; // already without the power to bypass modes
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

} // namespace zazo::test
