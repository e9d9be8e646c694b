#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

// The children differ in which pair they send first, where to, and whether they try a log and some leaves.
constexpr int kTastes = 6;

/// A child watches the hand move before she follows it.
bool hasWatchedHand(const Walk& walk) {
    constexpr int kGlanceFrames = 4;
    if (walk.labelOf("hand") == "rest") return false;
    return walk.holding() || walk.shown("hand")->children().front()->currentFrame() > kGlanceFrames;
}

void chooseWoodArea(Walk& walk) {
    const bool boysFirst = walk.taste(kTastes) >= kTastes / 2;
    if (walk.holding()) {
        const bool left = walk.taste(2) == 0 ? walk.shown("stick2") != nullptr : !walk.shown("stick3");
        walk.dropOn(left ? "hitStick2" : "hitStick3");
    } else if (hasWatchedHand(walk)) {
        walk.tapAny({boysFirst ? "jack1" : "baby1", "jas1", "liam1"});
    }
}

bool tryADecoy(Walk& walk) {
    if (walk.request() != "h_Dstick" || walk.holding() || walk.taste(3) != 1) return false;
    return walk.tapAny({"stick_zoom.s1.bg.stick.l2", "stick_zoom.s1.bg.stick.p1"});
}

}  // namespace

void walkLevel5(Walk& walk) {
    if (walk.request() == "select_stick_area") return chooseWoodArea(walk);
    if (!hasWatchedHand(walk) || tryADecoy(walk)) return;
    walk.tapAt(walk.shown("hand")->position(), walk.request() + (walk.holding() ? "_drop" : ""));
}

}  // namespace pinewood
