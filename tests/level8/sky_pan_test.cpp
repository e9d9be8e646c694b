#include "levels/level8/sky_pan.h"

#include <gtest/gtest.h>

namespace pinewood {
namespace {

TEST(SkyPan, MovesOneStepAgainstASidewaysSwipeAndWraps) {
    const struct {
        float from;
        Point way;
        float to;
    } cases[]{
        {0, {-0.5F, 0}, 20}, {0, {300, 0}, -20},        {0, {1, 5}, -20},
        {0, {1, 6}, 0},      {0, {-80, -40}, 20},       {0, {-80, 41}, 0},
        {0, {0, 0}, 0},      {940.65F, {-1, 0}, 0.65F}, {-666.75F, {1, 0}, 233.25F},
    };
    for (const auto& [from, way, to] : cases) {
        SkyPan pan(from, {});
        EXPECT_EQ(pan.getMouseDirection(way, false), from != to);
        EXPECT_FLOAT_EQ(pan.x(), to) << way.x << ", " << way.y;
    }
}

}  // namespace
}  // namespace pinewood
