#pragma once

#include <QColor>

namespace zazo {

// The accent of every Docker screen.
inline const QColor kDockerBlue{0x24, 0x96, 0xED};

} // namespace zazo
