#pragma once

#include <QtGlobal>

#include <limits>

namespace zazo::ByteCount {

// a + b for non-negative counts, held at the largest count instead of overflowing: a sum of
// sizes that a tool printed must never wrap around into a negative figure.
inline qint64 saturatingAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<qint64>::max();
    return sum;
}

// count × factor, or 0 when the product does not fit: a count that large is not a real size,
// so it reads as unreadable, as any other garbage would.
inline qint64 productOrZero(qint64 count, qint64 factor) {
    qint64 product = 0;
    if (__builtin_mul_overflow(count, factor, &product)) return 0;
    return product;
}

} // namespace zazo::ByteCount
