#pragma once

#include <algorithm>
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
    void press(Point at) {
        previous_ = at;
        pressed_ = true;
    }

    /// Once a frame; true if the sky has moved. A mouse pans without its button too, but not just after a
    /// drag, so that its way back to the start of the next drag undoes nothing.
    bool getMouseDirection(Point pointer, bool held) {
        const Point way = pointer - previous_;
        const bool dragged = pressed_ || held;
        previous_ = pointer;
        pressed_ = held;
        if (returning_ > 0) --returning_;
        if (!isSideways(way) || (returning_ > 0 && !dragged)) return false;
        if (dragged) returning_ = kReturnFrames;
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
    static constexpr int kReturnFrames = 30;
    /// How far a swipe may stray up or down in a frame; a quick one, by this share of its length.
    static constexpr float kStray = 5;
    static constexpr float kStrayShare = 0.5F;

    static bool isSideways(Point way) {
        return way.x != 0 && std::abs(way.y) <= std::max(kStray, std::abs(way.x) * kStrayShare);
    }

    float x_;
    Point previous_;
    bool pressed_ = false;  ///< At some time since the last frame.
    int returning_ = 0;     ///< Frames left for the way back from a drag.
};

}  // namespace pinewood
