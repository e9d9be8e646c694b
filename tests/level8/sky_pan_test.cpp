/*
 * Checks how SkyPan turns pointer ways into sideways steps of 20, against the swipe, and where its
 * position jumps round.
 */
#include "levels/level8/sky_pan.h"

#include <gtest/gtest.h>

namespace pinewood {
namespace {

// With no press before it, the point itself is the way. A slant of 5 down still steps, 6 does not.
// 940.65 + 20 = 960.65 becomes 0.65, and -666.75 - 20 = -686.75 becomes 233.25.
TEST(SkyPan, MovesOneStepAgainstASidewaysSwipeAndWraps) {
    const struct {
        float from;
        Point way;
        float to;
    } cases[]{
        {0, {-0.5F, 0}, 20}, {0, {300, 0}, -20},        {0, {1, 5}, -20},
        {0, {1, 6}, 0},      {0, {-80, -5}, 20},        {0, {-80, -6}, 0},
        {0, {0, 0}, 0},      {940.65F, {-1, 0}, 0.65F}, {-666.75F, {1, 0}, 233.25F},
    };
    for (const auto& [from, way, to] : cases) {
        SkyPan pan(from, {});
        EXPECT_EQ(pan.getMouseDirection(way), from != to);
        EXPECT_FLOAT_EQ(pan.x(), to) << way.x << ", " << way.y;
    }
}

TEST(SkyPan, TheWayBackFromADragPansBackAtOnce) {
    SkyPan pan(0, {});
    pan.press({100, 0});
    EXPECT_TRUE(pan.getMouseDirection({200, 0}));
    // The way counts from the last point, 200; counted from the press at 100 it would be nothing.
    EXPECT_TRUE(pan.getMouseDirection({100, 0}));
    EXPECT_FLOAT_EQ(pan.x(), 0);
}

}  // namespace
}  // namespace pinewood
