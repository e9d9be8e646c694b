/*
 * Turns the share of a motion's time into the share of its way, each curve starting at 0 and
 * ending at 1.
 */
#include "stage/easing.h"

#include <algorithm>

namespace pinewood {
namespace {

float square(float value) {
    return value * value;
}

// Half-way in time it is already at about 1.09, then it sinks back to 1.
float back(float time) {
    constexpr float kOvershoot = 1.70158F;
    const float left = time - 1;
    return 1 + square(left) * ((kOvershoot + 1) * left + kOvershoot);
}

/// A fall, and two ever lower hops.
float bounce(float time) {
    constexpr float kLanding = 0.5F;
    constexpr float kSecondLanding = 0.84F;
    // Gives 1 at both ends and 1 less the height in the middle: the first hop, from 0.5 to 0.84,
    // dips to 0.86 at 0.67.
    const auto hop = [time](float from, float to, float height) {
        return 1 - height * (1 - square((2 * time - from - to) / (to - from)));
    };
    if (time < kLanding) return square(time / kLanding);
    return time < kSecondLanding ? hop(kLanding, kSecondLanding, 0.14F) : hop(kSecondLanding, 1, 0.03F);
}

}  // namespace

float eased(Ease ease, float time) {
    time = std::clamp(time, 0.0F, 1.0F);
    switch (ease) {
        case Ease::InOut:
            return square(time) * (3 - 2 * time);
        case Ease::In:
            return square(time);
        case Ease::Out:
            return 1 - square(1 - time);
        case Ease::Back:
            return back(time);
        case Ease::Bounce:
            return bounce(time);
        case Ease::Jump:
            return time < 1 ? 0 : 1;
        case Ease::Linear:
            break;
    }
    return time;
}

}  // namespace pinewood
