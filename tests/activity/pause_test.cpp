// The two things that a player can open over a level: the pause overlay and the to-do pad.

#include "tests/activity/screens.h"

namespace pinewood {
namespace {

// Stops at the first frame in which the scene of level 1 both has something to pick and takes
// taps. Tests that look at the scene's hand or tap its things start from here.
void playUntilAsked(TestGame& game) {
    game.enter(1);
    game.tickUntil([&] { return game.scene().canPick && game.scene().takesTaps(); });
}

// The call inside has two arguments and so goes to the other inSight, not back to this one.
// Pictures to be compared are all drawn with the same 0.5F.
DrawList inSight(TestGame& game) {
    return inSight(game.stage(), 0.5F);
}

TEST(Pause, StandsStillAndSilentUntilThePlayerResumes) {
    TestGame game;
    playUntilAsked(game);
    // Both rounds run on one game, so the second also shows that a level which was paused and
    // resumed once can be paused again.
    for (const bool byKey : {false, true}) {
        byKey ? game.send(Kind::Deactivate) : game.tapOn("btnPause");
        // The device also goes to sleep over a pause that is already open, and its return must not
        // end that pause: it is still there 103 ticks later.
        game.send(Kind::Deactivate);
        game.send(Kind::Activate);
        const int time = game.scene().clock.levelTime;
        const DrawList picture = inSight(game);
        game.tick(103);
        EXPECT_EQ(game.moduleState(), "pause");
        EXPECT_EQ(game.scene().clock.levelTime, time);
        EXPECT_TRUE(inSight(game) == picture);
        // 0 means that the music still plays but is silent; a stopped sound would give -1.
        EXPECT_EQ(volumeOf(game, "MUSIC_INGAME1"), 0);
        for (const Target& target : game.targets()) {
            EXPECT_THAT(target.clip->path(), testing::HasSubstr("PauseScreen"));
        }

        byKey ? game.send(Kind::Back) : game.tapOn("btnPlay");
        game.tick(kSettle);
        EXPECT_EQ(game.moduleState(), "game");
        EXPECT_GT(game.scene().clock.levelTime, time);
        EXPECT_FLOAT_EQ(volumeOf(game, "MUSIC_INGAME1"), 0.6F * 0.8F);
    }
}

TEST(Pause, ThePictureBehindItShowsNoHandOfTheSceneOrOfTheTaskCard) {
    struct Case {
        const char* what;
        // Stored as the flag L1A1: true opens the level on the task card, false on the scene.
        bool card;
        bool byKey;  ///< Over the task card, only the device pauses.
    };
    for (const auto& [what, card, byKey] :
         {Case{"the scene, by the button", false, false}, Case{"the scene, by the device", false, true},
          Case{"the task card, by the device", true, true}}) {
        SCOPED_TRACE(what);
        TestGame game(1, {{"L1A1", card}, {"coins", 200}});
        if (card) {
            openTaskCard(game);
            game.tick(kSettle);
        } else {
            playUntilAsked(game);
            // Without a hand to cover, the count after the pause would prove nothing.
            ASSERT_TRUE(game.scene()["hand"].isShowing());
        }
        ASSERT_EQ(pointingHands(game.stage()), 1U);
        byKey ? game.send(Kind::Deactivate) : game.tapOn("btnPause");
        game.tick(kSettle);
        EXPECT_EQ(game.moduleState(), "pause");
        // Only the pause's own hand, at its play button.
        EXPECT_EQ(pointingHands(game.stage()), 1U);
        byKey ? game.send(Kind::Back) : game.tapOn("btnPlay");
        game.tick(kSettle);
        EXPECT_EQ(pointingHands(game.stage()), 1U) << "the hand comes back with what was covered";
    }
}

/// The cursor of the pause, which lies over the level.
const Clip* pauseCursor(const Clip& clip) {
    // The scene has a bigHand of its own, so the name alone could find the wrong one; the path
    // tells them apart.
    if (clip.name == "bigHand" && clip.path().find("PauseScreen") != std::string::npos) return &clip;
    for (const ClipHandle& child : clip.children()) {
        if (const Clip* found = pauseCursor(*child)) return found;
    }
    // Null when no pause lies in this branch, so the test asserts a result before it reads one.
    return nullptr;
}

TEST(Pause, TheCursorFollowsAMouseButNeverAFinger) {
    TestGame game;
    playUntilAsked(game);
    const auto tapBareFloor = [&](bool finger) {
        for (const Kind kind : {Kind::Down, Kind::Up}) game.send({kind, {200, 470}, finger});
        game.tick();
    };
    // Finger, mouse, finger: the cursor has to appear and also to go away again.
    for (const bool finger : {true, false, true}) {
        tapBareFloor(finger);
        EXPECT_EQ(game.scene()["bigHand"].visible, !finger);
    }
    game.tapOn("btnPause");
    for (const bool finger : {true, false, true}) {
        tapBareFloor(finger);
        ASSERT_TRUE(pauseCursor(game.stage().root()));
        EXPECT_EQ(pauseCursor(game.stage().root())->visible, !finger);
    }
}

TEST(Pause, ItsSwitchesLastThroughTheMenuTheMapAndTheOtherModule) {
    TestGame game;
    playUntilAsked(game);
    for (const char* button : {"btnPause", "s1", "s3", "BtnHome"}) game.tapOn(button);
    EXPECT_EQ(game.game.shellState(), "menu");
    // Below 0, the level's music has stopped; at 0, the menu's music plays unheard.
    EXPECT_LT(volumeOf(game, "MUSIC_INGAME1"), 0);
    EXPECT_EQ(volumeOf(game, "MUSIC_WELCOME"), 0);

    openIntroCard(game, 6);
    game.send(Kind::Deactivate);
    game.send(Kind::Activate);
    EXPECT_EQ(volumeOf(game, "MUSIC_CASTLE"), 0);
    game.enter(1);
    EXPECT_EQ(volumeOf(game, "MUSIC_INGAME1"), 0);
    EXPECT_EQ(volumeOf(game, "SOUND_SELECTION"), 0);

    game.send(Kind::Deactivate);
    game.send(Kind::Activate);
    game.tapOn("s2");
    EXPECT_EQ(volumeOf(game, "MUSIC_INGAME1"), 0) << "nothing is heard before the pause ends";
    game.tapOn("btnPlay");
    // The music is back while SOUND_SELECTION stays at 0, so each is switched on its own.
    EXPECT_GT(volumeOf(game, "MUSIC_INGAME1"), 0);
    EXPECT_EQ(volumeOf(game, "SOUND_SELECTION"), 0);
}

TEST(Pad, CoversTheSceneAndOffersNothingToPay) {
    TestGame game;
    playUntilAsked(game);
    game.tapOn("writingPad");
    game.tick(kSettle);
    for (const Target& target : game.targets()) {
        EXPECT_THAT(target.clip->path(), testing::HasSubstr("writingPad"));
        EXPECT_NE(target.clip->name, "BtnRedeem");
    }
    game.tapOn("BtnContinue");
    game.tick(kSettle);
    // The scene can be tapped again, and the coins still stand at TestStore::kCoins, so a look at
    // the pad cost nothing.
    EXPECT_TRUE(game.target("cupboard"));
    EXPECT_EQ(game.coinsShown(), TestStore::kCoins);
}

}  // namespace
}  // namespace pinewood
