/*
 * Plays level 3 through TestGame and checks what a child would see: where taps and drops lead,
 * what the hand points at, what is saved and who stands in front of whom. A test seeds a game,
 * lets walkUntil play the level until a predicate holds, then takes over with its own taps, drops
 * and ticks. The predicates mostly test step() first, because it can be null while no scene runs
 * and scene() is read right after it. Walk, input and ticks all move the same game, so counts are
 * taken just before the part under test.
 */
#include <gmock/gmock.h>

#include "platform/sequences.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

// A seed for TestGame. The tests of the tent's requests walk from it, and the trolley tests use
// the seed after it, so their expectations hold for these orders of play and not for just any
// seed.
constexpr std::uint32_t kTentFirst = 1;

// Designated initialisers must follow the order in which LevelFacts declares its fields; those
// left out keep their defaults.
INSTANTIATE_TEST_SUITE_P(Level3, EveryLevel,
                         testing::Values(LevelFacts{
                             .level = 3,
                             .fewestActions = 15,
                             .prices = 100,
                             .keptOnAMiss = {"hammer"},
                             // The stakes struck at the sides lie within the tent's place.
                             .withinOtherPlaces = {"mallet1", "mallet3"}}));

/// To the food on the trolley, with nothing held and all of it there.
void walkToTheTrolley(TestGame& game) {
    game.walkUntil(3, [&] {
        // The request's name alone is not enough: it stays t_Dfood while a load is already in the
        // hand, so the empty hand and the first plate still showing are asked for as well.
        return game.step() && game.scene().nextAction == "t_Dfood" && !game.scene().busy &&
               !game.scene().carry.holding() && game.scene()["trolly.plate1"].isShowing();
    });
}

void walkToRequest(TestGame& game, const std::string& request) {
    // Waits for the bubble as well as the request's name, so that the caller acts when the request
    // can be answered. It suits requests shown in hintH; one shown in hintT would never end the
    // walk.
    game.walkUntil(3, [&] {
        return game.step() && game.scene().nextAction == request && game.scene()["hintH"].isAt("canAct");
    });
}

TEST(Level3, MirelsThrowOfTheListCallsTheSceneAtItsEnd) {
    TestGame game;
    game.walkUntil(3, [&] { return game.step() && game.scene()["baby1"].isAt("throw_list3"); });
    int calls = 0;
    // The handler is added once the throw has begun, so it counts calls from this throw on.
    game.scene().on("mirelSaidLetsArrangeTentFood", [&] { ++calls; });
    game.tickUntil([&] { return calls == 1; }, 20);
    // Ticks on past the first call, since a second one would otherwise come after the test had
    // stopped looking.
    game.tick(20);
    EXPECT_EQ(calls, 1);
}

TEST(Level3, TheCloseUpSwallowsTapsOnTheCarpetBehindIt) {
    TestGame game(kTentFirst);
    walkToRequest(game, "h_DtentFly");
    game.dropOn("bags.carpet1");
    EXPECT_FALSE(game.scene().carry.holding());
    // An unchanged request shows that the tap was not taken as an answer either.
    EXPECT_EQ(game.scene().nextAction, "h_DtentFly");
}

TEST(Level3, AWrongPartFliesBackAndTheRequestComesAgain) {
    TestGame game(kTentFirst);
    walkToRequest(game, "h_Dcarpet");
    game.tapOn("stakes");
    game.dropOn("hitTent");
    // The scene is busy for as long as the part flies back; the stakes must be there to take again
    // once that ends.
    EXPECT_TRUE(game.scene().busy);
    game.tickUntil([&] { return !game.scene().busy; }, 50);
    EXPECT_TRUE(game.target("stakes"));
    EXPECT_EQ(game.scene()["hintH.hint"].currentLabel(), "h_Dcarpet");
    // This is the total since the game began, not a difference, so it covers the walk to the
    // request as well as the miss.
    EXPECT_EQ(game.actions(), 1);
}

TEST(Level3, OnceSomethingIsLaidOnTheCarpetTheHandShowsWhatToTakeNext) {
    TestGame game(kTentFirst + 1);
    // The carpet itself may be what is held, so it is ruled out: what is dropped on hitCarpet1
    // next has to be a load from the trolley.
    game.walkUntil(3, [&] {
        return game.step() && game.scene().nextAction == "t_Dfood" && game.scene().carry.holding() &&
               game.scene().carry.item() != "carpet1";
    });
    game.dropOn("hitCarpet1");
    game.tick();
    ASSERT_FALSE(game.scene().carry.holding());
    const Clip& hand = game.scene()["hand"];
    ASSERT_TRUE(hand.isShowing());
    // It taps on the trolley; its box, which holds the whole of its tap, may graze the carpet's.
    EXPECT_TRUE(game.scene()["trolly"].boxContains(hand.position()));
    EXPECT_FALSE(game.scene()["hitCarpet1"].boxContains(hand.position()));
}

TEST(Level3, TheLoadsGoOntoTheCarpetInAnyOrderAndEachComesBackWholeFromAWrongPlace) {
    TestGame game(kTentFirst + 1);
    walkToTheTrolley(game);
    PlayStep& scene = game.scene();
    const int actions = game.actions();
    // One bottle stands for all four: tapping bottleJ1 puts "bottles" in the hand, and bottleH1
    // leaves the trolley with it.
    game.tapOn("bottleJ1");
    ASSERT_EQ(scene.carry.item(), "bottles");
    EXPECT_FALSE(scene["trolly.bottleH1"].isShowing());
    game.dropOn("baby1");
    game.tickUntil([&] { return !scene.carry.holding(); }, 100);
    for (const char* bottle : {"bottleH1", "bottleL1", "bottleJ1", "bottleJC1"})
        EXPECT_TRUE(scene["trolly"][bottle].isShowing()) << bottle;
    // The miss has cost no action, so the three loads laid next must bring the count to exactly
    // three more than at the start.
    EXPECT_EQ(game.actions(), actions);

    for (const char* first : {"tiffin1", "bottleJ1", "plate1"}) {
        game.tapOn(first);
        ASSERT_TRUE(scene.carry.holding()) << first;
        // There is no tick between the drop and the check: a load that fits leaves the hand at
        // once, unlike one that has to fly back.
        game.dropOn("hitCarpet1");
        EXPECT_FALSE(scene.carry.holding()) << first;
    }
    EXPECT_EQ(game.actions(), actions + 3);
    // The laid things are clips of the scene itself, apart from those on the trolley. The
    // sanitizer is among them though just the tiffin was tapped, because the two travel as one
    // load.
    for (const char* laid : {"tiffin", "sanitizer", "bottleJ", "plateT"})
        EXPECT_TRUE(scene[laid].isShowing());
    EXPECT_TRUE(scene["baby1"].isAt("superb"));
}

/// Whether the point lies within the middle half of one of the thing's drawings.
bool onTheMiddleOf(const Clip& thing, Point point) {
    // A thing made of parts is judged part by part, since the middle of its whole box may be a gap
    // between them. The "spot" child is no drawing and is left out; a thing without other children
    // is judged as a whole.
    std::vector<const Clip*> drawings;
    for (const ClipHandle& part : thing.children()) {
        if (part->name != "spot") drawings.push_back(part.get());
    }
    if (drawings.empty()) drawings.push_back(&thing);
    return seq::anyOf(drawings, [&](const Clip* drawing) {
        const Rect box = drawing->bounds();
        // A box at 0, 0 of 100 by 40 leaves 25 to 75 across and 10 to 30 down.
        return Rect{box.x + box.w / 4, box.y + box.h / 4, box.w / 2, box.h / 2}.contains(point);
    });
}

TEST(Level3, TheLoadThatTheHandTapsShinesThroughTheReminderAndBetweenItsPulses) {
    TestGame game(kTentFirst + 1);
    walkToTheTrolley(game);
    PlayStep& scene = game.scene();
    const std::vector<std::vector<std::string>> loads{{"plate1", "plate2", "plate3", "plate4", "plate5"},
                                                      {"bottleH1", "bottleL1", "bottleJ1", "bottleJC1"},
                                                      {"tiffin1", "sanitizer1"}};
    const Clip& hand = scene["hand"];
    int pointing = 0;
    std::vector<int> dark;
    std::set<std::string> besides;
    // Two pulses and the rests after them.
    for (int frame = 0; frame < 150; ++frame) {
        game.tick();
        if (!hand.isAt("tap")) continue;
        ++pointing;
        const Point at{hand.x, hand.y};
        // Finds the load by where the hand's origin lies. Where boxes of two loads overlap, the
        // one listed first is taken.
        const auto tapped = seq::findIf(loads, [&](const std::vector<std::string>& load) {
            return seq::anyOf(
                load, [&](const std::string& thing) { return scene["trolly"][thing].bounds().contains(at); });
        });
        ASSERT_NE(tapped, loads.end()) << "the hand taps between things in frame " << frame;
        const auto unlit = [&](const std::string& thing) { return scene["trolly"][thing].glow.a == 0; };
        // One unlit thing is enough to call the whole load dark in that frame.
        if (seq::anyOf(*tapped, unlit)) dark.push_back(frame);
        // It lands on what it shows, not in the air over it.
        if (seq::noneOf(*tapped,
                        [&](const std::string& thing) { return onTheMiddleOf(scene["trolly"][thing], at); }))
            besides.insert(tapped->front());
    }
    // Without this, a hand that never tapped would leave both lists empty and the checks below
    // would pass on nothing.
    EXPECT_GT(pointing, 100);
    EXPECT_THAT(dark, testing::IsEmpty()) << "frames in which the load that the hand taps does not shine";
    EXPECT_THAT(besides, testing::IsEmpty()) << "loads that the hand taps beside them";
}

TEST(Level3, EachStakeTakesOneBlowAndAHoveringHammerNone) {
    TestGame game(kTentFirst);
    walkToRequest(game, "h_Dhammer");
    const int before = game.actions();
    game.tapOn("hammer");
    const Point stake = game.target("mallet2")->at;
    // Moves without a press, one unit at a time, ending just above the stake: with the stake at
    // 300 they run from 100 to 299.
    for (int y = 100; y < stake.y; ++y) game.send(InputEvent::Kind::Move, {stake.x, static_cast<float>(y)});
    EXPECT_EQ(game.actions(), before);
    // Strikes the same point twice. The second blow finds the stake already in, so the count rises
    // by one, and the hammer is back in the hand.
    for (int blow = 0; blow < 2; ++blow) {
        game.tap(stake);
        game.tick(10);
    }
    EXPECT_EQ(game.actions(), before + 1);
    EXPECT_EQ(game.scene().carry.item(), "hammer");
}

/// Which stakes show an arrow, and which one glows under the hand.
std::string stakesShown(TestGame& game) {
    std::string shown;
    // Entries come in the order of the stakes' numbers and each ends with a space, which the
    // expected strings must carry too.
    for (const std::string number : {"1", "2", "3"}) {
        if (game.scene()["zoom_tent.arr" + number].visible) shown += "arrow" + number + " ";
        if (game.scene()["zoom_tent.tent.mallet" + number].glow.a != 0) shown += "hand" + number + " ";
    }
    return shown;
}

TEST(Level3, TheHammerIsShownOneStakeAtATimeThoughAnyMayBeStruck) {
    TestGame game(kTentFirst);
    walkToRequest(game, "h_Dhammer");
    game.tapOn("hammer");
    EXPECT_TRUE(game.scene()["hand"].isAt("tap"));
    EXPECT_EQ(stakesShown(game), "arrow1 hand1 ");
    // A blow takes the hammer out of the hand for a while. Waiting until it is held again lets the
    // next strike follow directly.
    const auto strike = [&](const char* stake) {
        game.tap(game.target(stake)->at);
        EXPECT_FALSE(game.scene().carry.holding()) << stake;
        game.tickUntil([&] { return game.scene().carry.holding(); }, 40);
    };
    // Striking the second stake out of turn leaves the pointer on the first. Once that is struck
    // too, the pointer passes over the second and goes to the third.
    strike("mallet2");
    EXPECT_EQ(stakesShown(game), "arrow1 hand1 ");
    strike("mallet1");
    EXPECT_EQ(stakesShown(game), "arrow3 hand3 ");
}

TEST(Level3, TheChosenPatternIsSavedAndSeenOnTheNextVisit) {
    TestGame game(3);
    game.walkUntil(3, [&] { return game.moduleState() == "newTaskScreen"; });
    EXPECT_EQ(game.stored()["tentColorPattern"], "tent_Pattern4");
    // Leaves and enters again, so that the label below has to come from the stored pattern and not
    // from the scene in which it was chosen.
    game.send(InputEvent::Kind::Back);
    game.enter(3);
    EXPECT_EQ(game.scene()["tent.tent0"].currentLabel(), "tent_Pattern4");
}

TEST(Level3, ATentBegunAgainAndLeftKeepsThePatternChosenBefore) {
    TestGame game(3, {{"tentColorPattern", "tent_Pattern2"}});
    // Stops where the tent in play has gone back to tent_Pattern0 and no new pattern is chosen
    // yet; leaving now must not write that over the stored one.
    game.walkUntil(3, [&] { return game.step() && game.step()->progress().tentPattern == "tent_Pattern0"; });
    game.send(InputEvent::Kind::Back);
    ASSERT_EQ(game.game.shellState(), "selection");
    game.enter(4);
    EXPECT_EQ(game.stored()["tentColorPattern"], "tent_Pattern2");
}

TEST(Level3, ThoseWhoComeBackStandWholeBeforeTheTrolley) {
    TestGame game;
    game.walkUntil(3, [&] { return game.step() && game.scene().nextAction == "t_teacher7"; });
    const auto& row = game.scene().children();
    // Gives the position in the scene's list of children. Later children are drawn over earlier
    // ones, so a greater position means standing in front.
    const auto place = [&](const std::string& name) {
        const Clip& clip = game.scene()[name];
        return std::find_if(row.begin(), row.end(),
                            [&](const ClipHandle& child) { return child.get() == &clip; });
    };
    for (const std::string who : {"jas5", "liam5", "teacher2", "jack5"}) {
        EXPECT_GT(place(who), place("trolly")) << who << " stands behind the trolley's rails";
        const Rect box = game.scene()[who].bounds();
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= kStageWidth && box.bottom() <= kStageHeight)
            << who;
    }
}

// Her bubble hangs at its fixed place just beside her head, and she is tapped just below her face: the coins
// that she earns burst out downwards.
TEST(Level3, TheTeachersBubbleAndTheCoinsForHerLeaveHerFaceInSight) {
    TestGame game;
    game.walkUntil(3, [&] {
        return game.step() && game.scene().nextAction == "t_teacher7" && game.scene()["hintT"].isAt("canAct");
    });
    PlayStep& scene = game.scene();
    const std::vector<Rect> face = scene["teacher2"].heads();
    ASSERT_EQ(face.size(), 1U);
    EXPECT_EQ(areaOver(scene["hintT.room"].bounds(), face), 0);
    game.tapOn("teacher2");
    int flown = 0;
    // The flight is over when the coins are back at frame 1, and 20 frames bound the loop. The
    // check after it makes sure that there was a flight to look at.
    for (; flown < 20 && scene["coinAdd2"].currentFrame() != 1; ++flown, game.tick())
        EXPECT_EQ(areaOver(scene["coinAdd2"].bounds(), face), 0) << "frame " << flown;
    EXPECT_GT(flown, 5);
}

}  // namespace
}  // namespace pinewood
