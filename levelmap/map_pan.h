#pragma once

#include "platform/geometry.h"

namespace pinewood {

/// How far the map is pushed to the left. Every level move of a held pointer pans it by one whole step.
class MapPan {
public:
    static constexpr int kRightEnd = -600;
    /// One whole step.
    static constexpr int kStep = 100;

    int x = 0;

    /// True if the map has moved.
    bool follow(Point pointer) {
        constexpr float kMostSlant = 10;
        const Point moved = pointer - last_;
        last_ = pointer;
        if (moved.x == 0 || std::abs(moved.y) > kMostSlant) return false;
        const int before = x;
        x = std::clamp(x + (moved.x < 0 ? -kStep : kStep), kRightEnd, 0);
        return x != before;
    }

private:
    Point last_;
};

}  // namespace pinewood
