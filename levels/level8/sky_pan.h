#pragma once

#include <cmath>

#include "platform/geometry.h"

namespace pinewood {

/// Turns the pointer's movement into the position of the strip of sky: one step in each frame with a sideways
/// swipe, however fast, against the swipe as when a telescope is turned.
///
/// Swiping only left keeps the strip within 0.65 to 951, only right within -669 to 233.25. Whatever is to be
/// found must therefore be in the middle of the view at a position that both share.
class SkyPan {
public:
    SkyPan(float x, Point pointer) : x_(x), previous_(pointer) {}

    float x() const { return x_; }

    /// A finger that comes down has not swiped there from where it was lifted.
    void press(Point at) { previous_ = at; }

    /// Once a frame, with the pointer pressed or not; true if the sky has moved.
    bool getMouseDirection(Point pointer) {
        const Point way = pointer - previous_;
        previous_ = pointer;
        if (!isSideways(way)) return false;
        if (way.x < 0) {
            x_ = x_ + kStep >= kLeftSwipeLimit ? kAfterLeftSwipeLimit : x_ + kStep;
        } else {
            x_ = x_ - kStep <= kRightSwipeLimit ? kAfterRightSwipeLimit : x_ - kStep;
        }
        return true;
    }

private:
    static constexpr float kStep = 20;
    static constexpr float kLeftSwipeLimit = 951;
    static constexpr float kAfterLeftSwipeLimit = 0.65F;
    static constexpr float kRightSwipeLimit = -669;
    static constexpr float kAfterRightSwipeLimit = 233.25F;
    /// How far a swipe may stray up or down in a frame.
    static constexpr float kStray = 5;

    static bool isSideways(Point way) { return way.x != 0 && std::abs(way.y) <= kStray; }

    float x_;
    Point previous_;
};

}  // namespace pinewood
