#include <gmock/gmock.h>

#include "tests/support/test_game.h"

namespace pinewood {
namespace {

// An action may earn coins while those of the last are still on their way, as a leaf pile that is rubbed
// does.
TEST(Coins, EarnedWhileOthersFlySetOffFromTheFinger) {
    TestGame game;
    game.walkUntil(2, [&] {
        if (!game.step()) return false;
        const Clip& coins = game.scene()["coinAdd2"];
        const int frame = coins.currentFrame();
        return game.stage().tweens.isMoving(coins) && (frame % 10) >= 6;
    });
    const Point finger = game.stage().pointer();
    game.scene().updateScoreBar();
    game.tick();
    const Clip& coins = game.scene()["coinAdd2"];
    EXPECT_NEAR(coins.x, finger.x, 2);
    EXPECT_NEAR(coins.y, finger.y, 2);
}

}  // namespace
}  // namespace pinewood
