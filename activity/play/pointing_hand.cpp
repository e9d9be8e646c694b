#include "activity/play/pointing_hand.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr Colour kGlow{255, 240, 60, 255};
/// Whatever is taller is a person, and is tapped that share of its height above its feet.
constexpr float kTallestThing = 100;
constexpr float kTummyHeight = 0.3F;

/// The outline of the hand as it hangs below and to the right of its spot, from the fingertip round to the
/// cuff, in stage units from the spot.
constexpr std::array<Point, 5> kHandOutline{{{22, 24}, {70, 32}, {92, 65}, {65, 86}, {29, 68}}};

/// A way for the hand to lie about its spot: mirrored, and turned in degrees.
struct Bearing {
    float scaleX;
    float scaleY;
    float rotation;
};

/// From below and to the right, then from below and to the left, then level with the spot, then from above.
/// The first that keeps within the stage and off every head is taken.
constexpr std::array<Bearing, 6> kBearings{
    {{1, 1, 0}, {-1, 1, 0}, {1, 1, -45}, {-1, 1, 45}, {1, -1, 0}, {-1, -1, 0}}};

/// How much the hand, borne so at that spot, would hide; anything at all off the stage outweighs any head.
float hiding(const Bearing& bearing, Point spot, const std::vector<Rect>& heads) {
    const Transform placed = Transform::placing(spot, bearing.rotation, bearing.scaleX, bearing.scaleY);
    Point least = placed(kHandOutline.front());
    Point most = least;
    for (const Point corner : kHandOutline) {
        const Point point = placed(corner);
        least = {std::min(least.x, point.x), std::min(least.y, point.y)};
        most = {std::max(most.x, point.x), std::max(most.y, point.y)};
    }
    const Rect hand{least.x, least.y, most.x - least.x, most.y - least.y};
    const bool leaves = hand.intersected(kStageRect) != hand;
    float hidden = leaves ? kStageRect.w * kStageRect.h : 0;
    for (const Rect& head : heads) {
        const Rect shared = hand.intersected(head);
        if (!shared.empty()) hidden += shared.w * shared.h;
    }
    return hidden;
}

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
    hand.rotation = 0;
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
    // It keeps to the stage, and off the faces of everyone there, the one it points at among them.
    const std::vector<Rect> heads = step_.heads();
    const Bearing* best = &kBearings.front();
    float leastHidden = hiding(*best, spot, heads);
    for (const Bearing& bearing : kBearings) {
        if (leastHidden == 0) break;
        const float hidden = hiding(bearing, spot, heads);
        if (hidden < leastHidden) std::tie(best, leastHidden) = std::pair{&bearing, hidden};
    }
    hand.scaleX = best->scaleX;
    hand.scaleY = best->scaleY;
    hand.rotation = best->rotation;
}

}  // namespace pinewood
