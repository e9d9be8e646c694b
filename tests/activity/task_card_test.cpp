/*
 * Checks the card that stands between two acts of a level: which act it offers, what it charges
 * and how it gives way to the game. One test asks nextTaskOf directly, without a game. The others
 * seed a store with act flags and coins, open level 1 on its card and tap its buttons, then read
 * the module's state, the stored values or the coins shown.
 */
#include "activity/screens/next_task.h"
#include "tests/activity/screens.h"

namespace pinewood {
namespace {

std::string textOf(TestGame& game, const std::string& path) {
    return (*game.activity())["NewTaskScreen." + path].text();
}

TEST(NextTask, FollowsEveryActButALevelsLast) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // The flags pile up over the inner loop: with acts 1 and 2 done, the task is act 3, after
        // act 2. Once the last act is flagged too, the result is null.
        LevelFlags flags;
        for (int act = 1; act < actCount(level); ++act) {
            flags.act[act] = true;
            const NextTask* task = nextTaskOf(level, flags);
            ASSERT_TRUE(task) << level << '.' << act;
            EXPECT_EQ(task->act, act + 1);
            EXPECT_EQ(task->afterAct, act);
        }
        flags.act[actCount(level)] = true;
        EXPECT_FALSE(nextTaskOf(level, flags));
    }
}

TEST(TaskCard, OffersTheActThatIsLeftAndTakesItsPriceOnce) {
    const std::pair<std::string, const char*> cases[]{{"L1A1", "Dress up Mirel"}, {"L1A2", "Pack the bag"}};
    for (const auto& [done, title] : cases) {
        TestGame game(1, {{done, true}, {"coins", 200}});
        openTaskCard(game);
        game.tick(2);
        game.tapOn("BtnSelection");
        ASSERT_EQ(game.moduleState(), "newTaskScreen") << "it takes no taps while it comes in";
        game.tick(kSettle);
        EXPECT_EQ(textOf(game, "newTaskBox.newTaskBox1.newTaskText"), title);
        EXPECT_EQ(textOf(game, "newTaskBox.coinsText"), "100");

        // Only the first tap may count: 200 - 100 leaves 100, where a second payment would leave 0
        // and a heeded BtnSelection would lead away from the game.
        for (const char* button : {"BtnContinue", "BtnContinue", "BtnSelection"}) game.tapOn(button);
        EXPECT_EQ(game.stored()["coins"], 100);
        EXPECT_EQ(game.stored()[done + "Redeem"], true);
        EXPECT_EQ(game.tickUntil([&] { return game.moduleState() == "game"; }), 30);
        EXPECT_EQ(game.coinsShown(), 100);
    }
}

TEST(TaskCard, SaysWhenTheCoinsAreTooFewAndComesBackUntilItIsPaid) {
    // One coin short of the price of 100.
    TestGame game(1, {{"L1A1", true}, {"coins", 99}});
    openTaskCard(game);
    game.tick(kSettle);
    for (const bool byKey : {false, true}) {
        game.tapOn("BtnContinue");
        EXPECT_EQ(game.moduleState(), "playLevelsMsg");
        game.send(Kind::Deactivate);
        game.send(Kind::Activate);
        EXPECT_EQ(game.moduleState(), "pause");
        game.tapOn("btnPlay");
        EXPECT_EQ(game.moduleState(), "playLevelsMsg");
        byKey ? game.send(Kind::Back) : game.tapOn("btnMsgOK");
        EXPECT_EQ(game.moduleState(), "newTaskScreen");
    }
    game.tapOn("BtnContinue");
    game.tapOn("btnPlayLevels");
    EXPECT_EQ(game.game.shellState(), "selection");
    EXPECT_EQ(game.stored()["coins"], 99);
    openTaskCard(game);
}

TEST(TaskCard, KeepsAPaymentThatIsInterrupted) {
    for (const Kind interruption : {Kind::Back, Kind::Deactivate}) {
        TestGame game(1, {{"L1A1", true}, {"coins", 100}});
        openTaskCard(game);
        game.tick(kSettle);
        game.tapOn("BtnContinue");
        game.tick(3);
        game.send(interruption);
        game.tick(2 * kSettle);
        game.send(Kind::Activate);
        game.walkUntil(1, [&] { return game.actions() > 0; });
        // The 100 coins were just enough, so after one action the count is that action's pay
        // alone; a lost payment would leave 100 more.
        EXPECT_EQ(game.coinsShown(), PlayStep::kCoinsPerAction);
    }
}

}  // namespace
}  // namespace pinewood
