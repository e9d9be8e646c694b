#include "activity/play/pointing_hand.h"

#include <limits>

#include "activity/play/keep_clear.h"
#include "stage/reach.h"

namespace pinewood {
namespace {

constexpr Colour kGlow{255, 240, 60, 255};
/// Whatever is taller is a person, and is tapped that share of its height above its feet.
constexpr float kTallestThing = 100;
constexpr float kTummyHeight = 0.3F;

/// A way for the hand to lie about its spot: mirrored, and turned in degrees.
struct Bearing {
    float scaleX;
    float scaleY;
    float rotation;
};

/// From below and to the right, then from below and to the left, then from above, then nearly and then quite
/// level with the spot. The first that keeps within the stage and off everything in sight is taken, or else
/// the one that hides least.
constexpr std::array<Bearing, 8> kBearings{
    {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 1, -30}, {-1, 1, 30}, {1, 1, -45}, {-1, 1, 45}}};

/// A part of the hand that is cut off by the stage's edge weighs so much more than as much of a face.
constexpr float kOffStageWeight = 10;
/// And as much of another thing that a tap reaches now, which the child may look for next, so much less.
constexpr float kOtherTargetWeight = 0.02F;
/// Less than this, in square units, hides nothing: it is what sums of areas make of rounding. Without it, a
/// hand that shrinks as it taps would lie now one way and now another on a clear stage.
constexpr float kHidesNothing = 1;

/// What the hand should leave in sight as it points at a thing in the scene: faces, and the boxes of what
/// else a tap reaches, but for the ground, which the hand lies on wherever it lies, and for the thing and
/// what it is part of.
KeepClear inSight(Clip& scene, const Clip& pointedAt) {
    std::vector<Rect> otherTargets;
    const auto related = [&pointedAt](const Clip& clip) {
        return &clip == &pointedAt || clip.isWithin(pointedAt) || pointedAt.isWithin(clip);
    };
    anyShowing(scene, [&](Clip& clip) {
        if (!isGround(clip) && !related(clip) && reachablePoint(scene.stage(), clip))
            otherTargets.push_back(clip.bounds().intersected(kStageRect));
        return false;
    });
    // The hand's ripple, which the stage may cut, is the same whichever way the hand lies.
    return {.kinds = {{scene.heads(), 1}, {std::move(otherTargets), kOtherTargetWeight}},
            .offStage = kOffStageWeight};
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
    if (Clip* landing = hand.find("landing")) landing->rotation = 0;
}

void PointingHand::relight() {
    if (glowing_) glowing_->glow = kGlow;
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
    // It keeps to the stage, and off the faces of everyone there, the one it points at among them, and then
    // off what else may be tapped.
    const KeepClear keepClear = inSight(step_, at);
    Clip* const landing = hand.find("landing");
    const auto bear = [&hand, landing](const Bearing& bearing) {
        hand.scaleX = bearing.scaleX;
        hand.scaleY = bearing.scaleY;
        hand.rotation = bearing.rotation;
        // The mark of a place is an upright ellipse, which a flip leaves as it is and a turn does not: it
        // takes the turn back, which under a single flip runs the other way.
        if (landing)
            landing->rotation = bearing.scaleX * bearing.scaleY < 0 ? bearing.rotation : -bearing.rotation;
    };
    const Bearing* best = &kBearings.front();
    float leastHidden = std::numeric_limits<float>::max();
    for (const Bearing& bearing : kBearings) {
        bear(bearing);
        const float hidden = keepClear.areaHidden(hand.bounds());
        if (hidden < leastHidden - kHidesNothing) std::tie(best, leastHidden) = std::pair{&bearing, hidden};
        if (leastHidden < kHidesNothing) break;
    }
    bear(*best);
}

}  // namespace pinewood
