/*
 * Lifts the process's soft limit on open files through getrlimit and setrlimit.
 */
#include "open_file_limit.h"

#include <limits.h>
#include <sys/resource.h>

namespace zazo {

bool raiseOpenFileLimit() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    rlim_t wanted = limit.rlim_max;
#if defined(__APPLE__)
    if (wanted == RLIM_INFINITY || wanted > rlim_t(OPEN_MAX)) wanted = rlim_t(OPEN_MAX);
#endif
    // A soft limit already at or above the target is left alone, never lowered.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= wanted) return true;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace zazo
