// From screen to screen: the bonus, the intro cards, the two pages, and the steps that replace one another.

#include "activity/zazezuz4/zazezuz4.h"
#include "platform/sequences.h"
#include "tests/activity/screens.h"

namespace pinewood {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

void openBonus(TestGame& game) {
    game.walkUntil(1, [&] { return game.moduleState() == "bonusPopup"; });
    game.tick(kSettle);
}

TEST(Bonus, IsGrantedOnceAndSavedBeforeTheMapOpens) {
    TestGame game{TestGame::FirstRun{}};
    openBonus(game);
    game.tapOn("BtnCollect");
    game.tick(15);
    // Neither a second tap on the button nor the back button may add to the 200 coins or close the
    // popup early.
    game.tapOn("BtnCollect");
    game.tapOn("BtnBack");
    game.tick(7);
    // Read while the popup is still open: the coins must be in the record before the map appears.
    EXPECT_EQ(game.stored()["coins"], 200);
    EXPECT_EQ(game.stored()["popupScreen"], false);
    EXPECT_EQ(game.coinsShown(), 200);
    EXPECT_THAT(game.heardIds(), IsSupersetOf({"MUSIC_SELECTIONBG", "SOUND_BONUSPOPUP", "SOUND_BTN_COLLECT",
                                               "SOUND_COINS_ADDED"}));

    game.send(Kind::Deactivate);
    game.tick(100);
    EXPECT_EQ(game.moduleState(), "bonusPopup") << "its countdown waits in the background";
    game.send(Kind::Activate);
    // Had the 100 frames in the background counted, the map would not be a further 10 frames away.
    EXPECT_EQ(game.tickUntil([&] { return game.game.shellState() == "selection"; }), 10);
    EXPECT_EQ(game.stored()["coins"], 200);
}

TEST(Bonus, IsOfferedAgainWhenItWasLeft) {
    TestGame game{TestGame::FirstRun{}};
    // Both ways out share one game, so the second round also shows that the popup comes back.
    for (const bool byKey : {false, true}) {
        openBonus(game);
        byKey ? game.send(Kind::Back) : game.tapOn("BtnBack");
        EXPECT_EQ(game.game.shellState(), "menu");
        EXPECT_EQ(game.stored()["coins"], 0);
        EXPECT_EQ(game.stored()["popupScreen"], true);
        // Music that has ended is expected below 0, while music muted in the background is
        // expected at exactly 0.
        EXPECT_LT(volumeOf(game, "MUSIC_SELECTIONBG"), 0);
    }
}

TEST(IntroCard, ShowsItsLevelWithItsMusicAndLeadsBackToTheMap) {
    // Indexed by level, with an empty place for 0; levels 3 and 4 share one piece.
    constexpr Numbered<const char*, kLevelCount> kMusic{{"", "MUSIC_INGAME1", "MUSIC_INGAME2",
                                                         "MUSIC_INGAME3", "MUSIC_INGAME3", "MUSIC_INGAME6",
                                                         "MUSIC_CASTLE", "MUSIC_INGAME7", "MUSIC_INGAME8"}};
    TestGame game;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << level << (byKey ? ", back key" : ", button"));
            openIntroCard(game, level);
            EXPECT_EQ(game.activity()->children().front()->currentLabel(), "level" + std::to_string(level));
            EXPECT_GT(volumeOf(game, kMusic[level]), 0);
            EXPECT_TRUE(game.target("btnStart"));

            game.headless.device.screenViews.clear();
            byKey ? game.send(Kind::Back) : game.tapOn("BtnSelection");
            EXPECT_EQ(game.game.shellState(), "selection");
            EXPECT_LT(volumeOf(game, kMusic[level]), 0);
            // The condition stands for a count of 1 or 0: leaving level 3 by the button records
            // Pinewood3 once, while the back key, or any way out of level 5, adds no such view.
            EXPECT_EQ(seq::count(game.headless.device.screenViews, "Pinewood" + std::to_string(level)),
                      !byKey && level <= 4);
        }
    }
}

TEST(IntroCard, HandsItsMusicOnToTheLevel) {
    TestGame game;
    openIntroCard(game, 1);
    // Stage::pointerUp() sends a click only where press and release meet the same clip, and the
    // release at (10, 240) misses the button.
    game.send(Kind::Down, game.target("btnStart")->at);
    game.send(Kind::Up, {10, 240});
    EXPECT_EQ(game.moduleState(), "play") << "a press that slides off is no click";

    // Empties the list of sounds heard, so that the exact match below sees only what the tap
    // causes. Music that started afresh would show up there.
    game.heardIds();
    game.tapOn("btnStart");
    EXPECT_EQ(game.moduleState(), "game");
    EXPECT_FLOAT_EQ(volumeOf(game, "MUSIC_INGAME1"), 0.8F * 0.8F);
    EXPECT_THAT(game.heardIds(), ElementsAre("SOUND_SELECTION"));
}

// In the background the card keeps its state and its music drops to 0 without ending. It then
// returns to the volume of its level: 0.64 on level 1, 0.7 on level 6.
TEST(IntroCard, IsSilentInTheBackgroundWithoutAnOverlay) {
    const std::tuple<int, const char*, float> cases[]{{1, "MUSIC_INGAME1", 0.8F * 0.8F},
                                                      {6, "MUSIC_CASTLE", 0.7F}};
    for (const auto& [level, music, restored] : cases) {
        TestGame game;
        openIntroCard(game, level);
        game.send(Kind::Deactivate);
        EXPECT_EQ(game.moduleState(), "play");
        EXPECT_EQ(volumeOf(game, music), 0);
        game.send(Kind::Activate);
        EXPECT_FLOAT_EQ(volumeOf(game, music), restored);
    }
}

TEST(Pages, KeepTheMenusMusicAndLeadBackToTheMenu) {
    const std::pair<const char*, const char*> cases[]{{"BtnCredit", "credit"}, {"BtnInstruction", "inst"}};
    TestGame game{TestGame::FirstRun{}};
    openMenu(game);
    for (const auto& [button, state] : cases) {
        for (const bool byKey : {false, true}) {
            game.tick(kSettle);
            game.tapOn("BtnSetting");
            game.tick(kSettle);
            game.tapOn(button);
            // The state is copied into the lambda, since not every compiler lets one capture a
            // structured binding directly. If the page does not open, the check of the state below
            // fails.
            game.tickUntil([&, state = state] { return game.moduleState() == state; });
            game.tap({400, 240});
            game.tick(120);
            EXPECT_EQ(game.moduleState(), state);
            EXPECT_GT(volumeOf(game, "MUSIC_WELCOME"), 0);
            byKey ? game.send(Kind::Back) : game.tapOn("BtnBack");
            EXPECT_EQ(game.game.shellState(), "menu");
        }
    }
}

/// A tap hands over from level 7 to its close-up 10 and back, and the handler then goes on with its own step.
class RelayStep : public Step {
public:
    explicit RelayStep(LevelHost& module) : Step(module, "intro/meadow") {}

    void onEnter() override { ++frames; }
    void onDown(const PointerEvent& event) override {
        // The level is changed and saved before startLevel() puts another step in this one's
        // place. What follows still writes to the old step, which must therefore stay in memory
        // until the handler returns.
        int& level = module().progress().currentLevel;
        level = level == 7 ? 10 : 7;
        module().updateSharedObject();
        module().startLevel();
        nextAction = event.target.name + ", still there after the hand-over";
        (*this)["gone"].gotoAndStop("anywhere");
    }

    int frames = 0;
};

TEST(HandOver, ReplacesTheStepInsideItsOwnHandlerAndKeepsTheMusic) {
    constexpr LevelRow kRows[]{{7, makeStep<RelayStep>}, {10, makeStep<RelayStep>}};
    // Declared before the game, so it is destroyed after the game and after the module that is
    // given it.
    CampingState state;
    TestGame game;
    openIntroCard(game, 7);
    // The game's own activity is cleared to make room for a second module, which runs the steps of
    // kRows on the same stage.
    game.activity()->clearGraphics();
    const auto module = std::make_shared<Zazezuz4>(game.activity()->host(), state, kRows);
    game.stage().root().addChild(module);
    module->Main();
    game.send(Kind::Down, game.target("btnStart")->at);
    ASSERT_EQ(module->gameState(), "game") << "this module's card answers the press itself";
    game.heardIds();

    for (const int level : {10, 7}) {
        // Held weakly, so the check below can tell that the old step has been freed and not just
        // taken off the stage.
        const std::weak_ptr<Clip> former = module->step()->handle();
        game.tap({400, 240});
        game.tick(3);
        EXPECT_TRUE(former.expired());
        EXPECT_EQ(static_cast<RelayStep*>(module->step())->frames, 3);
        EXPECT_EQ(game.stored()["cLevel"], level);
        EXPECT_FLOAT_EQ(volumeOf(game, "MUSIC_INGAME7"), 0.6F);
    }
    EXPECT_THAT(game.heardIds(), IsEmpty());
}

/// Of a trip into a close-up and back, one way saves: level 5's close-up as it returns, level 7 as it goes
/// into either of its own. The record then holds the coins and the current level of the step that saved; the
/// campfire's has saved as the fire caught, at its own number.
TEST(HandOver, IntoACloseUpAndBackSavesOnOneWayOnly) {
    // What the record should say on arrival: which level number it holds, and whether its coins
    // equal the score.
    struct Way {
        int storedLevel;
        bool coinsSaved;
    };
    struct Trip {
        int level;
        int closeUp;
        nlohmann::json store;
        Way in;
        Way back;
    };
    // With one activity of level 7 already done, the walk leads to close-up 10; with two done, to
    // 11.
    const nlohmann::json fireToLight{{"L7A1", true}, {"L7A1Redeem", true}, {"stars", 1}};
    const nlohmann::json fishToGrill{
        {"L7A1", true}, {"L7A1Redeem", true}, {"L7A2", true}, {"L7A2Redeem", true}, {"stars", 2}};
    // Take 5 and 9: on arrival in 9 the record still says 5 and lacks the latest coins. Back in 5
    // it says 9, because the close-up saved under its own number as it returned.
    const Trip trips[]{{5, 9, nlohmann::json::object(), {5, false}, {9, true}},
                       {7, 10, fireToLight, {7, true}, {10, true}},
                       {7, 11, fishToGrill, {7, true}, {7, false}}};
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.closeUp);
        TestGame game(1, trip.store);
        for (const auto& [to, way] : {std::pair{trip.closeUp, trip.in}, std::pair{trip.level, trip.back}}) {
            game.walkUntil(trip.level, [&, to = to] { return game.level() == to; });
            const nlohmann::json stored = game.stored();
            EXPECT_EQ(stored["cLevel"], way.storedLevel) << to;
            // Where coinsSaved is false the two must differ, so the walk has to have earned coins
            // since the last save.
            EXPECT_EQ(stored["coins"] == game.scene().gameScore, way.coinsSaved) << to;
        }
    }
}

TEST(Progress, KeepsTheBestOfTheCurrentLevelOnly) {
    TestGame game(
        1, {{"levelArray", {0, 0, 0, 500, 0, 0, 0, 0, 0}}, {"starArray", {0, 0, 0, 1, 0, 0, 0, 0, 0}}});
    openIntroCard(game, 3);
    ActivityState& state = game.activity()->state();
    // A score on level 2 must not reach the record while level 3 is the current one.
    state.totalScore[2] = 900;
    // Score and stars of a play, then the best of each expected afterwards. The two are kept
    // apart: 420 with 2 stars leaves the 500 but raises the stars to 2, and 620 with 1 star raises
    // the score but leaves the stars.
    const std::array<int, 4> plays[]{{420, 2, 500, 2}, {620, 1, 620, 2}};
    for (const auto& [score, stars, bestScore, bestStars] : plays) {
        state.totalScore[3] = score;
        state.star[3] = stars;
        game.activity()->updateSharedObject();
        game.tick();  // The record is written once the frame is over.
        EXPECT_EQ(game.stored()["levelArray"], nlohmann::json({0, 0, 0, bestScore, 0, 0, 0, 0, 0}));
        EXPECT_EQ(game.stored()["starArray"][3], bestStars);
    }
}

}  // namespace
}  // namespace pinewood
