#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

/// Digs or rubs as the hand does, once there and back, a little further than two strokes: a dig takes a few
/// such moves.
void rub(Walk& walk, Point middle) {
    constexpr Point kReach{37, 0};
    walk.stroke({middle - kReach, middle + kReach, middle - kReach}, false, walk.held());
}

}  // namespace

void walkLevel7(Walk& walk) {
    if (const Clip* onFish = walk.shown("fishing_zoom.fish.f1.arr1")) {
        constexpr int kSurfaced = 4;
        if (walk.shown("fishing_zoom.fish")->currentFrame() > kSurfaced)
            walk.tapAt(onFish->toStage()(Point{}), "fish");
        return;
    }

    const std::string gesture = walk.labelOf("hand");
    if (gesture == "rest") return;
    if (!walk.holding() && !walk.hasWatched("hand")) return;
    const Point spot = walk.shown("hand")->position();
    if (gesture == "rub") return rub(walk, spot);
    // A fish that is over the fire only has to be kept there.
    const Point away = walk.step().stage().pointer() - spot;
    if (walk.step().carry.uses("DskewerFish") && std::hypot(away.x, away.y) < 2) return;
    walk.tapAt(spot, walk.request() + (walk.holding() ? "_place" : ""));
}

}  // namespace pinewood
