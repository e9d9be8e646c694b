#include "activity/play/pointing_hand.h"

namespace pinewood {
namespace {

constexpr Colour kGlow{255, 240, 60, 255};
/// Whatever is taller is a person, and is tapped that share of its height above its feet.
constexpr float kTallestThing = 100;
constexpr float kTummyHeight = 0.3F;
/// Beyond this corner the hand, which hangs below and to the right of its spot, would leave the stage.
constexpr Point kLastRoom{720, 384};

}  // namespace

Point spotOf(const Clip& clip) {
    if (const Clip* spot = clip.find("spot")) return spot->toStage()(Point{});
    const Rect box = clip.bounds();
    // A place on the ground is marked in its middle.
    if (box.h <= kTallestThing || clip.name.starts_with("hit")) return box.centre();
    return {clip.toStage()(Point{}).x, box.bottom() - box.h * kTummyHeight};
}

void PointingHand::show(std::string_view gesture) {
    if (glowing_) std::exchange(glowing_, nullptr)->glow = {};
    Clip& hand = step_["hand"];
    hand.gotoAndStop(gesture);
    // Above whatever is held: a child carried to a place just above her would hide the hand there.
    hand.raise();
    hand.moveTo({});
    hand.scaleX = hand.scaleY = 1;
}

bool PointingHand::shows(std::string_view gesture) const {
    const Clip* hand = step_.find("hand");
    return hand && hand->isAt(gesture);
}

void PointingHand::point(Clip& at, std::string_view gesture) {
    const Point spot = spotOf(at);
    show(gesture);
    // Only bare ground is marked without a glow; things and people glow.
    if (!at.name.starts_with("hit")) {
        glowing_ = at.handle();
        at.glow = kGlow;
    }
    Clip& hand = step_["hand"];
    hand.moveTo(spot);
    // With too little room it comes from the left, or from above.
    hand.scaleX = spot.x > kLastRoom.x ? -1 : 1;
    hand.scaleY = spot.y > kLastRoom.y ? -1 : 1;
}

}  // namespace pinewood
