#pragma once

#include <vector>

#include "platform/geometry.h"

namespace pinewood {

/// What a thing laid over the scene, the pointing hand or a burst of coins, should leave in sight: kinds of
/// boxes, each weighing as much as it matters, and the stage's edge, past which the thing is cut off.
struct KeepClear {
    struct Kind {
        std::vector<Rect> boxes;
        float weight = 1;
    };

    std::vector<Kind> kinds;
    /// As much of the thing cut off by the stage's edge weighs this much.
    float offStage = 1;

    /// How much the box cuts off at the stage's edge, and hides of each kind, all by their weights.
    float areaHidden(const Rect& box) const;
    /// The weight of the heaviest kind of which the box hides anything, or 0.
    float heaviestHidden(const Rect& box) const;
};

}  // namespace pinewood
