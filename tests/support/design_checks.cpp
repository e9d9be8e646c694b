// What the design promises in every frame of every level, checked while the walker and the monkey play.

#include <gmock/gmock.h>

#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

/// What is wrong in this frame; empty if nothing is.
std::string brokenPromise(TestGame& game) {
    PlayStep* step = game.step();
    if (!step) return "";
    // What lies over the scene, such as the pad, has a hand of its own.
    if (const Clip* hand = step->find("hand");
        step->covered() && hand && hand->isShowing() && !hand->isAt("rest"))
        return "the scene's hand points from under what covers it";
    // Whatever lies over the scene, the child sees one hand: the scene's, or that of the pad, card or pause.
    if (const std::size_t hands = pointingHands(game.stage()); hands > 1)
        return std::to_string(hands) + " hands point at once";
    if (const Carry& carry = step->carry;
        carry.holding() && !carry.flying() && !carry.dragObject()->isShowing())
        return "the thing in the hand does not show: " + carry.dragObject()->path();
    if (step->gameScore < 0) return "the coins fell below nothing";
    return "";
}

TEST_P(EveryLevel, KeepsItsPromisesInEveryFrame) {
    constexpr int kBouts = 6;
    for (std::uint32_t seed = 1; seed <= seedsToTry(2); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame game(seed, {{"coins", kPlentyOfCoins}});
        std::string broken;
        game.afterFrame = [&] {
            if (!broken.empty()) return;
            broken = brokenPromise(game);
            if (!broken.empty()) broken += ", in frame " + std::to_string(game.stage().frame());
        };
        finishWithMonkey(game, GetParam().level, seed, kBouts, 60);
        game.afterFrame = nullptr;
        EXPECT_EQ(broken, "");
    }
}

}  // namespace
}  // namespace pinewood
