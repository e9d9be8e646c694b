#include <gmock/gmock.h>

#include "tests/support/test_game.h"

namespace pinewood {
namespace {

// The hand on the panel's next button shows where the button stands still, on every panel of a level, and
// stays behind when the panel slides away.
TEST(TaskPanel, ItsHandShowsOnlyWhileTheButtonStandsStill) {
    for (const int level : {1, 8}) {
        TestGame game;
        std::set<std::pair<long, long>> handAt;
        int panelsWithHand = 0;
        bool handShowing = false;
        game.afterFrame = [&] {
            const Clip* hand = game.step() ? game.scene().find("taskUp.scoreBox.btnNextTS.hand") : nullptr;
            const bool shows = hand && hand->isShowing();
            if (shows) {
                const Point at = hand->toStage()(Point{});
                handAt.insert({std::lround(at.x), std::lround(at.y)});
            }
            if (shows && !handShowing) ++panelsWithHand;
            handShowing = shows;
        };
        Walk(game, level).run();
        game.afterFrame = nullptr;
        EXPECT_EQ(panelsWithHand, actCount(level)) << "level " << level;
        EXPECT_EQ(handAt.size(), 1U) << "level " << level;
    }
}

}  // namespace
}  // namespace pinewood
