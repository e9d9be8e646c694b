#include <gmock/gmock.h>

#include "activity/play/task_step.h"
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

// The act is recorded and saved as its last action is done, so that a child who leaves, or a device that
// stops, in the frames of the closing scene before the panel keeps it: its star, its coins and, after the
// last act, the level's score.
TEST(TaskPanel, AnActIsKeptFromItsLastActionOn) {
    // The longest that a level's own short follow-up of the last tap takes before it saves: a find that
    // flies to its box, friends who change places.
    constexpr long kFollowUpFrames = 6;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        TestGame game;
        long lastMove = 0;
        int panels = 0;
        bool panelUp = false;
        std::optional<nlohmann::json> afterLastMove;
        game.afterFrame = [&] {
            const auto* task = dynamic_cast<const TaskStep*>(game.step());
            if (!task) return;
            if (game.stage().frame() - lastMove == kFollowUpFrames) afterLastMove = game.stored();
            const bool up = task->panel.isUp();
            if (up && !panelUp) {
                ++panels;
                const nlohmann::json stored = afterLastMove.value_or(game.stored());
                int acts = 0;
                for (int act = 1; act <= actCount(level); ++act)
                    acts +=
                        stored.value("L" + std::to_string(level) + "A" + std::to_string(act), false) ? 1 : 0;
                EXPECT_EQ(acts, panels);
                EXPECT_EQ(stored["coins"], task->gameScore) << "act " << panels;
                if (panels == actCount(level)) {
                    EXPECT_EQ(stored["isLevel" + std::to_string(level) + "Played"], true);
                    EXPECT_GT(stored["levelArray"][level], 0);
                }
            }
            panelUp = up;
        };
        const auto moved = [&](const std::string&) {
            lastMove = game.stage().frame();
            afterLastMove.reset();
        };
        Walk(game, level, {.beforeMove = moved}).run();
        game.afterFrame = nullptr;
        EXPECT_EQ(panels, actCount(level));
    }
}

// Every level moves from phase to phase only as the tour's table draws it, with one panel for each act, a
// card between two acts and the level's end after the last panel. A phase that lasts only within an event or
// a frame, such as an act recorded as its panel comes, is not seen between frames; nor is the end, whose step
// goes at once.
TEST(TaskPhases, FollowOneAnotherAsDrawnInEveryLevel) {
    using enum ActPhase;
    const std::set<std::pair<ActPhase, ActPhase>> moves{
        {Playing, Recorded}, {Playing, Panel}, {Playing, Card}, {Recorded, Panel},
        {Panel, Closing},    {Closing, Card},  {Card, Playing}};
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        TestGame game;
        const Step* step = nullptr;
        std::optional<ActPhase> phase;
        int panels = 0;
        game.afterFrame = [&] {
            const auto* task = dynamic_cast<const TaskStep*>(game.step());
            if (!task) return;
            // A close-up's return builds the level's step anew, which starts again.
            if (task != std::exchange(step, task)) phase.reset();
            if (!phase) {
                EXPECT_EQ(task->phase(), Playing);
            } else if (*phase != task->phase()) {
                EXPECT_TRUE(moves.contains({*phase, task->phase()}))
                    << static_cast<int>(*phase) << " to " << static_cast<int>(task->phase());
            }
            if (task->phase() == Panel && phase != Panel) ++panels;
            phase = task->phase();
        };
        Walk(game, level).run();
        game.afterFrame = nullptr;
        EXPECT_EQ(phase, Closing);
        EXPECT_EQ(panels, actCount(level));
        EXPECT_EQ(game.timesFinished(level), 1);
    }
}

// Closed, the board stands whole on the stage, where it stood, while its chest counts, and leaves only with
// its swish, in both modules.
TEST(TaskPanel, ClosedItStandsStillUntilItSwishesAway) {
    constexpr int kSwishFrame = 16;
    for (const int level : {1, 5}) {
        TestGame game;
        std::optional<Rect> closedAt;
        std::vector<int> moved;
        game.afterFrame = [&] {
            const Clip* box = game.step() ? game.scene().find("taskUp.scoreBox") : nullptr;
            if (!box || !game.scene()["taskUp"].isAt("taskupPlay2")) return closedAt.reset();
            if (!closedAt) closedAt = box->bounds();
            const Rect now = box->bounds();
            if (box->currentFrame() <= kSwishFrame && (now.y != closedAt->y || now.bottom() > kStageRect.h))
                moved.push_back(box->currentFrame());
        };
        Walk(game, level).run();
        game.afterFrame = nullptr;
        EXPECT_THAT(moved, testing::IsEmpty())
            << "level " << level << ": the board's frames in which it had moved";
    }
}

}  // namespace
}  // namespace pinewood
