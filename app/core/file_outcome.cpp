#include "core/file_outcome.h"

#include <cstring>

namespace zazo {

FileOutcome FileOutcome::fromErrno(int error) {
    // strerror's text is the one the user's other tools show for the same trouble.
    return failure(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace zazo
