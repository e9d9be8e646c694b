#include "levels/level5/hint_hand.h"

namespace pinewood {
namespace {

/// Whatever is taller is a person, and is tapped that share of its height above its feet.
constexpr float kTallestThing = 100;
constexpr float kTummyHeight = 0.3F;
/// Beyond this corner the hand, which comes from below on the right, would leave the stage.
constexpr Point kLastRoom{720, 404};

}  // namespace

void HintHand::pointAt(const Clip* thing) const {
    if (!thing) return show("rest", {});
    const Rect box = thing->bounds();
    const Point spot{thing->toStage()(Point{}).x,
                     box.h > kTallestThing ? box.bottom() - box.h * kTummyHeight : box.centre().y};
    show(spot.y > kLastRoom.y ? "tap_low" : "tap", spot);
}

void HintHand::markPlace(const Clip& place) const {
    show("drop", place.toStage()(Point{}));
}

void HintHand::show(std::string_view gesture, Point at) const {
    Clip& hand = scene_["hand"];
    hand.gotoAndStop(gesture);
    hand.moveTo(at);
    hand.scaleX = at.x > kLastRoom.x ? -1 : 1;
}

}  // namespace pinewood
