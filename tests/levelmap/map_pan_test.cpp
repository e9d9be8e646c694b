/*
 * Checks how MapPan turns pointer points into steps of 100 between 0 and -600, along with the
 * swipe, and which slants it refuses.
 */
#include "levelmap/map_pan.h"

#include <gtest/gtest.h>

namespace pinewood {
namespace {

// The length of a move does not matter: 1 unit and 250 units both pan by 100. A move may go down
// or up by twice its sideways way: 10 for 5 passes, 11 does not.
TEST(MapPan, TakesOneWholeStepForEachLevelMoveAndStopsAtTheEnds) {
    const struct {
        const char* what;
        int from;
        Point move;
        int to;
    } cases[] = {
        {"one unit to the left", 0, {-1, 0}, -100},
        {"far to the right", -300, {250, 0}, -200},
        {"at the greatest slant", -300, {-5, 10}, -400},
        {"too steeply down", -300, {-5, 11}, -300},
        {"too steeply up", -300, {5, -11}, -300},
        {"straight down", -300, {0, 4}, -300},
        {"past the left end", 0, {5, 0}, 0},
        {"past the right end", -600, {-5, 0}, -600},
    };
    constexpr Point kStart{400, 300};
    for (const auto& [what, from, move, to] : cases) {
        MapPan pan;
        pan.follow(kStart);
        // Set after the first point, which only gives the next one something to be measured from.
        pan.x = from;
        EXPECT_EQ(pan.follow(kStart + move), to != from) << what;
        EXPECT_EQ(pan.x, to) << what;
    }
}

}  // namespace
}  // namespace pinewood
