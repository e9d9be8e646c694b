#include <gmock/gmock.h>

#include "activity/play/bubble.h"
#include "tests/support/test_game.h"

namespace pinewood {
namespace {

// Wherever a level places a bubble, it hangs clear of the map button, the pause button, the pad and the mood
// bar.
TEST(Bubbles, KeepClearOfTheButtonsAndTheMoodBar) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // Seeds differ in the order of the requests, and so in where the bubbles go.
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            TestGame game(seed);
            std::set<std::string> under;
            game.afterFrame = [&] {
                if (!game.step()) return;
                const PlayStep& step = game.scene();
                for (const Bubble* bubble : step.bubbles()) {
                    const std::optional<Rect> room = bubble->room();
                    std::vector<Rect> parts = step.buttons();
                    parts.push_back(step.hud.moodBar());
                    for (const Rect& button : room ? parts : std::vector<Rect>{}) {
                        if (!room->intersected(button).empty())
                            under.insert(bubble->path() + " " + step.nextAction);
                    }
                }
            };
            Walk(game, level).run();
            game.afterFrame = nullptr;
            EXPECT_THAT(under, testing::IsEmpty()) << "level " << level << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace pinewood
