#pragma once

#include <algorithm>

#include "platform/screen.h"

namespace pinewood {

/// Whether two commands draw the same part, wherever each of them stands.
inline bool isSamePart(const DrawCommand& one, const DrawCommand& other) {
    return one.kind == other.kind && one.picture == other.picture;
}

/// How many commands at the start, and how many at the end, a list before and a list now hold in common; the
/// two ends never overlap. Where parts come or go in one place, all the others are paired.
struct SharedEnds {
    std::size_t front = 0;
    std::size_t back = 0;

    /// Calls `pair(i, j)` for each command at `i` of the list before and at `j` of the list now that the ends
    /// pair, the lists being `before` and `now` long.
    template <typename Pair>
    void forEachPair(std::size_t before, std::size_t now, Pair pair) const {
        for (std::size_t i = 0; i < front; ++i) pair(i, i);
        for (std::size_t k = 1; k <= back; ++k) pair(before - k, now - k);
    }
};

/// The shared ends of lists `before` and `now` long, in which `same(i, j)` tells whether the command at `i`
/// before and the one at `j` now stand for the same part.
template <typename Same>
SharedEnds sharedEnds(std::size_t before, std::size_t now, Same same) {
    const std::size_t common = std::min(before, now);
    SharedEnds ends;
    while (ends.front < common && same(ends.front, ends.front)) ++ends.front;
    while (ends.front + ends.back < common && same(before - 1 - ends.back, now - 1 - ends.back)) ++ends.back;
    return ends;
}

}  // namespace pinewood
