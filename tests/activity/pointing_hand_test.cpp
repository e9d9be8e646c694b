#include <gmock/gmock.h>

#include "activity/play/pointing_hand.h"
#include "platform/sequences.h"
#include "tests/support/test_game.h"

namespace pinewood {
namespace {

/// Drawn a little beyond the box by the rounding of sums.
constexpr float kRounding = 0.5F;

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.right() <= outer.right() + kRounding && inner.bottom() <= outer.bottom() + kRounding;
}

/// Level 2 at its grass act, whose tufts lie along the stage, with a hand of the test's own over the scene's.
struct GrassAct {
    TestGame game{1, {{"L2A1", true}, {"L2A1Redeem", true}, {"L2A2", true}, {"L2A2Redeem", true}}};
    PlayStep& scene = (game.enter(2), game.scene());
    PointingHand hand{scene};
    Clip& drawn = scene["hand"];
};

// The hand is weighed against the faces once, as it comes; then it taps or rubs, and stays within that box.
TEST(PointingHand, TapsAndRubsWithinTheBoxThatItKeepsOffFaces) {
    GrassAct act;
    auto& [game, scene, hand, drawn] = act;
    std::set<std::string> outside;
    std::set<std::tuple<float, float, float>> bearings;
    // By the stage's edges and among the children the hand lies each way in turn.
    for (const char* thing : {"teacher1", "liam1", "jack1", "litter.g1", "litter.g10", "litter.g11"}) {
        for (const auto& [gesture, point] :
             std::initializer_list<std::pair<const char*, void (PointingHand::*)(Clip&)>>{
                 {"tap", &PointingHand::tap},
                 {"drop", &PointingHand::markPlace},
                 {"rub", &PointingHand::rub}}) {
            (hand.*point)(scene[thing]);
            const Rect weighed = drawn.bounds();
            const Pose placed = drawn;
            bearings.insert({drawn.scaleX, drawn.scaleY, drawn.rotation});
            for (int frame = 0; frame < 24 && Pose(drawn) == placed; ++frame) {
                for (const Rect& box : pointingHandBoxes(game.stage())) {
                    if (!within(box, weighed)) outside.insert(std::string(gesture) + " at " + thing);
                }
                game.tick();
            }
        }
    }
    EXPECT_GT(bearings.size(), 1U);
    EXPECT_THAT(outside, testing::IsEmpty());
}

// A place is marked by an ellipse on the ground, which lies flat however the hand is turned or flipped.
TEST(PointingHand, TheMarkOfAPlaceLiesFlatWhicheverWayTheHandLies) {
    GrassAct act;
    auto& [game, scene, hand, drawn] = act;
    const auto shape = [&] {
        const Rect box = drawn["landing"].bounds();
        return box.w / box.h;
    };
    hand.show("drop");
    const float flat = shape();
    ASSERT_GT(flat, 1.5F);
    std::set<std::tuple<float, float, float>> bearings;
    for (const char* thing : {"teacher1", "liam1", "jack1", "litter.g1", "litter.g10", "litter.g11"}) {
        hand.markPlace(scene[thing]);
        bearings.insert({drawn.scaleX, drawn.scaleY, drawn.rotation});
        EXPECT_NEAR(shape(), flat, 0.01F) << thing << " with the hand turned " << drawn.rotation;
    }
    EXPECT_TRUE(seq::anyOf(bearings, [](const auto& bearing) { return std::get<2>(bearing) != 0; }));
}

}  // namespace
}  // namespace pinewood
