/*
 * Plays level 6 in a test game and checks what the child sees, hears and earns there. A test
 * usually starts from a store that says which acts are done, lets the game play itself up to a
 * chosen moment, and then taps, drops or passes frames by hand before it reads the scene, the
 * sounds and the store. The level's figures go to the shared EveryLevel suite, while the tests
 * below hold what is particular to this level: the search for the star, the hints, the magnifier,
 * the jigsaw, the squirrel and the gate. Sounds are taken out of the game as they are read, so a
 * test that cares about one tap empties them first.
 */
#include <gmock/gmock.h>

#include "platform/sequences.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using testing::Contains;
using testing::Not;

constexpr int kLevel = 6;
// A spot where a tap hits nothing that matters: a thing in the hand must still be there after it.
constexpr Point kBareLawn{200, 470};

// The two girls ask as one, and the laughs and claps are ended.
INSTANTIATE_TEST_SUITE_P(
    Level6, EveryLevel,
    testing::Values(LevelFacts{
        .level = kLevel,
        .fewestActions = 30,
        .prices = 260,
        .mayOverlap = {"SOUND_WHR_IS_POND", "SOUND_J_WHR_IS_POND", "SOUND_LAUGH", "SOUND_LAUGHT"},
        // The star piece rises in the water at its fixed 696.35, 290.7.
        .cramped = {"obj5+obj51"},
        // The hand that taps comes close to an edge, where the stage cuts its ripple.
        .handMayLeaveTheStage = {"tap"},
        // The magnifier's hand, over the rug that it shows close.
        .handOverAHiddenScene = {"mask1"},
        .keptOnAMiss = {"Dbaby.h_baby2", "Dbaby.h_baby3", "Dbaby.h_baby4", "Dbaby.h_baby5", "Djas.j_jas2",
                        "Dliam.l_liam1", "apricot", "obj12", "obj22", "obj32"}}));

/// A store with that many acts done and paid for.
nlohmann::json afterActs(int acts, int hints = 3) {
    // The flags build on each other: afterActs(1) sets both L6A1 flags, leaves both L6A2 flags
    // false and gives three hints, so the level opens at its second act. Each inner pair begins
    // with a string, which makes nlohmann build an object and not an array.
    return {{"L6A1", acts >= 1},
            {"L6A1Redeem", acts >= 1},
            {"L6A2", acts >= 2},
            {"L6A2Redeem", acts >= 2},
            {"L6HintCnt", hints}};
}

// Plays on to the first frame on which the clip stands at the label. Both the step and the clip
// may be missing on the way there, so each is tested before it is used.
void walkTo(TestGame& game, const std::string& path, const std::string& label) {
    game.walkUntil(kLevel, [&] {
        const Clip* clip = game.step() ? game.scene().find(path) : nullptr;
        return clip && clip->isAt(label);
    });
}

// The visible hint button marks the start of the search, whichever act the store opens at.
void walkToSearch(TestGame& game) {
    game.walkUntil(kLevel, [&] { return game.step() && game.scene()["btnHint"].visible; });
}

// Passes frames without making a move, unlike the walks above, so the state that a test has set up
// stays as it is.
void waitForTaps(TestGame& game) {
    game.tickUntil([&] { return game.scene().takesTaps(); });
}

TEST(Level6, WhileMirelAsksToBeCarriedToTheGateTheOthersLookOn) {
    TestGame game;
    walkTo(game, "hand", "h_baby5");
    EXPECT_TRUE(game.scene()["baby1"].isAt("ask_gate"));
    // Jas, who is taken along, looks up at the gate.
    EXPECT_TRUE(game.scene()["jas1"].isAt("look_up_left"));
    EXPECT_TRUE(game.scene()["liam1"].isAt("look_right"));
}

TEST(Level6, AWaitingMirelsFirstMoodComesOnItsFrame) {
    TestGame game;
    // Level 8 expects her first mood after 56 frames too, so a change to her waiting time shows in
    // both levels.
    EXPECT_EQ(framesToMood(game, 6, "h_baby5", "hintH", "baby1", "watch"), 56);
}

TEST(Level6, TheStarPiecesAreFoundInEveryOrder) {
    // Three pieces can be found in 3 x 2 x 1 = 6 orders and six seeds are played, so the test
    // passes only if no two seeds give the same order. A change in how random numbers are drawn
    // can therefore break it while the level still plays well.
    std::set<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        TestGame game(seed, afterActs(1));
        std::vector<std::string> order;
        game.walkUntil(kLevel, [&] {
            if (!game.step()) return false;
            for (const std::string piece : {"obj3", "obj4", "obj5"}) {
                // A piece stays in view in the box over many frames, so it is noted only the first
                // time it is seen.
                if (game.scene()["objBox.obj3"][piece].visible && seq::count(order, piece) == 0)
                    order.push_back(piece);
            }
            // Checked on each frame of the walk: the act must not be stored as done with one or
            // two pieces in the box, and must be with the third, before the board has come up.
            EXPECT_EQ(game.stored()["L6A2"], order.size() == 3);
            return game.scene()["taskUp"].isAt("taskupStop2");
        });
        EXPECT_EQ(game.stored()["coins"], TestStore::kCoins + 120);
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6U);
}

TEST(Level6, APlaceOutOfTurnEarnsNothingAndMirelSaysWhatToFind) {
    // A row holds the acts done, the place tapped and the line expected. The first row alone names
    // std::tuple, and the others take their type from it, so a new row must fit its types.
    for (const auto& [acts, place, line] : {std::tuple{0, "obj3", "SOUND_FIRST_FIND_THREE"},
                                            {0, "wrong6", "SOUND_FIRST_FIND_THREE"},
                                            {1, "obj2", "SOUND_FIRST_FIND_STAR"},
                                            {2, "basket", "SOUND_NO_ITS_NOT_HERE"}}) {
        TestGame game(1, afterActs(acts));
        walkToSearch(game);
        // Read before the tap, because a place that is right in another act must not pay in this
        // one.
        const auto coins = game.coinsShown();
        game.tapOn(place);
        game.tick(10);
        EXPECT_THAT(game.heardIds(), Contains(line)) << place;
        EXPECT_EQ(game.coinsShown(), coins);
    }
}

TEST(Level6, MirelsWrongChoiceLinesComeAgainOnlyWhenAllHaveBeenSaid) {
    const std::set<std::string> lines{"SOUND_NO_ITS_NOT_HERE", "SOUND_FOCUS", "SOUND_NO"};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        TestGame game(seed, afterActs(2));
        walkToSearch(game);
        std::vector<std::string> said;
        // Seven lines are one opening line and three full rounds of the two that follow it.
        while (said.size() < 7) {
            game.tapOn("basket");
            game.tick(1);
            // The tick before this lets the tap take effect. Without it the wait could end at once
            // on the state from before the tap, and the next tap would come while she still
            // speaks.
            game.tickUntil([&] { return game.scene().takesTaps() && game.scene()["baby3"].isAt("normal"); });
            for (const std::string& id : game.heardIds()) {
                if (lines.contains(id)) said.push_back(id);
            }
        }
        // The visit that begins at the apple first says it is not here, and then the act's own list.
        EXPECT_EQ(said.front(), "SOUND_NO_ITS_NOT_HERE") << seed;
        // Takes the lines in pairs, 1 and 2, 3 and 4, 5 and 6. As sets their order within a pair
        // is free, but a line said twice in a pair leaves a set of one and fails. The same line
        // may end one pair and begin the next.
        for (std::size_t first = 1; first + 1 < said.size(); first += 2) {
            EXPECT_EQ((std::set<std::string>{said[first], said[first + 1]}),
                      (std::set<std::string>{"SOUND_FOCUS", "SOUND_NO"}))
                << "seed " << seed << ", lines " << first << " and " << first + 1;
        }
    }
}

TEST(Level6, AHintIsSavedAtOnceAndTheLevelsEndGivesThreeAgain) {
    // The second act with two hints left, so that a hint spent twice would show as 0 and not be
    // hidden at the bottom of the range.
    TestGame game(1, afterActs(1, 2));
    walkToSearch(game);
    // Read once, so that both taps fall on the same spot whatever the first one does to the
    // button.
    const Point button = game.scene()["btnHint"].position();
    game.tap(button);
    game.tap(button);
    // The second tap costs nothing while the first hint is still shown, hence 2 - 1 = 1. No frame
    // passes between the taps and this check, so the count must be stored by the tap itself.
    EXPECT_EQ(game.stored()["L6HintCnt"], 1);
    EXPECT_NE(game.scene()["obj3"].glow, Colour{});

    // Another right place ends the hint as well, although the glow was on obj3.
    game.tapOn("obj5");
    EXPECT_EQ(game.scene()["obj3"].glow, Colour{});
    Walk(game, kLevel).run();
    EXPECT_EQ(game.stored()["L6HintCnt"], 3);
}

TEST(Level6, AChildWithoutHintsIsShownThePlaceInTheEnd) {
    TestGame game(1, afterActs(1, 0));
    walkToSearch(game);
    game.tapOn("btnHint");
    // The count stays at 0 and does not go below it.
    EXPECT_EQ(game.stored()["L6HintCnt"], 0);
    const auto pointing = [&] { return game.scene()["hand"].isAt("tap"); };
    // The hand must not point at once: the help comes after a wait, and a tap where it then points
    // chooses the place.
    EXPECT_FALSE(pointing());
    game.tickUntil(pointing);
    game.tap(game.scene()["hand"].position());
    EXPECT_TRUE(game.scene()["obj3"].isAt("chosen"));
}

TEST(Level6, TheMagnifierIsLetGoAtTheCarpetsEdgeAndAlsoWorksByTapsAlone) {
    TestGame game(1, afterActs(1));
    walkToSearch(game);
    game.tapOn("obj3");
    waitForTaps(game);
    game.tapOn("magnifier");
    // The two moves differ by one unit across at the same height, so they pin the limit: at x 254
    // the magnifier is still held, at 253 it is let go.
    game.send(InputEvent::Kind::Move, {254, 340});
    EXPECT_TRUE(game.scene().carry.holding());
    game.send(InputEvent::Kind::Move, {253, 340});
    EXPECT_FALSE(game.scene().carry.holding());

    // Letting go at the edge must leave the magnifier ready to be taken again. This time no drag
    // follows, and putting it on the glint both uncovers the thing and empties the hand.
    game.tapOn("magnifier");
    game.dropOn("obj311.o1.glint");
    EXPECT_FALSE(game.scene().carry.holding());
    EXPECT_TRUE(game.scene()["obj311.o1.obj31"].visible);
}

TEST(Level6, AJigsawPieceFliesBackFromAnothersPlace) {
    TestGame game(1, afterActs(2));
    walkTo(game, "jigsaw", "stop1");
    const auto coins = game.coinsShown();
    game.tapOn("p2");
    game.dropOn("p41");
    waitForTaps(game);
    EXPECT_FALSE(game.scene().carry.holding());
    // The piece must be back among the loose ones, not merely gone from the hand.
    EXPECT_TRUE(game.scene()["jigsaw.o2.p2"].visible);
    EXPECT_EQ(game.coinsShown(), coins);
}

TEST(Level6, TheFedSquirrelDoesNotAskForTheBasketAgain) {
    TestGame game(1, afterActs(2));
    walkTo(game, "hand", "squirrel1");
    // A long wait, in which the squirrel has time to ask again if feeding it had not ended the
    // request.
    game.tick(200);
    game.tapOn("obj211");
    EXPECT_TRUE(game.scene()["obj211"].isAt("go_top"));
}

/// The names of the targets other than the thing that a tap near it could reach instead, but for the scene.
std::vector<std::string> crowding(TestGame& game, std::string_view path) {
    // Clips are told apart by address, so a part of the thing that is a target in its own right
    // would be listed too. An empty list means that a tap near the thing cannot reach a neighbour.
    const Clip& thing = game.scene()[path];
    std::vector<std::string> found;
    for (const Target& target : game.targets()) {
        if (target.clip != &thing && target.clip != &game.scene() && target.clip->overlaps(thing))
            found.push_back(target.clip->path());
    }
    return found;
}

TEST(Level6, TheSquirrelTheApricotAndTheAppleThatItHoldsLieClearOfOtherTargets) {
    TestGame game(1, afterActs(2));
    walkTo(game, "hand", "apricot");
    EXPECT_THAT(crowding(game, "apricot"), testing::IsEmpty());
    EXPECT_THAT(crowding(game, "obj211"), testing::IsEmpty());
    // Both conditions are needed: the squirrel must have settled with the fruit and the hand must
    // be tapping, or the boxes below would be measured in passing poses.
    game.walkUntil(kLevel, [&] {
        return game.step() && game.scene()["obj211"].isAt("normal_fruit") && game.scene()["hand"].isAt("tap");
    });
    EXPECT_THAT(crowding(game, "obj211.obj21"), testing::IsEmpty());
    // The squirrel faces the apple that it holds out to its side; the hand that taps the apple keeps to
    // that side, off the squirrel's face.
    EXPECT_GT(game.scene()["hand"].bounds().x, game.scene()["obj211"].bounds().centre().x);
}

TEST(Level6, FeedingTheSquirrelOverADecoyIsNoTapOnTheDecoy) {
    TestGame game(1, afterActs(2));
    walkTo(game, "hand", "squirrel");
    game.tap(kBareLawn);
    ASSERT_EQ(game.scene().carry.item(), "apricot");

    const Point squirrel = game.scene()["obj211"].bounds().centre();
    // A wrong place is laid over the squirrel and raised to the front, the worst case for a tap
    // that is meant to feed.
    Clip& decoy = game.scene()["wrong3"];
    decoy.moveTo(squirrel);
    decoy.raise();
    // Drops what was heard on the way here, so that the check below covers this tap alone.
    game.heardIds();
    game.tap(squirrel);
    game.tickUntil([&] { return game.scene()["hand"].isAt("squirrel1"); });
    EXPECT_THAT(game.heardIds(), Not(Contains("SOUND_NO")));
}

TEST(Level6, MirelAtTheGateStandsClearOfTheFriendsAndHangsClearOfTheirFacesWhenCarriedIntoTheCastle) {
    // Taken up by her cap, her middle or her knees.
    for (const int percentDown : {20, 50, 80}) {
        TestGame game(1, afterActs(2));
        game.walkUntil(kLevel, [&] {
            return game.step() && game.scene().nextAction == "h_baby4" &&
                   game.scene()["hintH"].isAt("canAct");
        });
        EXPECT_THAT(crowding(game, "baby2"), testing::IsEmpty());
        const Rect mirel = game.scene()["baby2"].bounds();
        // Multiplying by the float before dividing keeps the fraction: for a box 100 high whose
        // top is at 200, 20 percent down is 220. Whole numbers would turn 20 / 100 into 0.
        game.tap({mirel.centre().x, mirel.y + mirel.h * static_cast<float>(percentDown) / 100});
        ASSERT_TRUE(game.scene().carry.holding());
        // Measured with the finger still where it took her up, since the place of the tap decides
        // how she hangs. The ASSERT above keeps the drag object from being read when nothing is
        // held.
        const Rect held = game.scene().carry.dragObject()->bounds();
        for (const char* other : {"jas3", "liam2", "jack2", "teacher2"}) {
            for (const Rect& head : game.scene()[other].heads())
                EXPECT_TRUE(held.intersected(head).empty())
                    << other << " below a tap " << percentDown << "% down";
        }
    }
}

TEST(Level6, TheEmptyStumpSitsOnNobodysHeadWhenTheFriendsComeBack) {
    // The stump on which the key lay belongs to the grounds' drawing: it spans these units.
    constexpr Rect kStump{240, 292, 82, 54};
    TestGame game(1, afterActs(2));
    game.walkUntil(kLevel, [&] {
        return game.step() && game.scene().nextAction == "h_baby4" && game.scene()["hintH"].isAt("canAct");
    });
    for (const char* who : {"jas3", "liam2", "jack2", "teacher2"}) {
        // A friend who is not in view could not sit on the stump, and the check on heads would
        // then prove nothing. The stump reaches from 240 to 322 across and from 292 to 346 down.
        ASSERT_TRUE(game.scene()[who].visible) << who;
        for (const Rect& head : game.scene()[who].heads())
            EXPECT_TRUE(head.intersected(kStump).empty()) << who;
    }
}

TEST(Level6, JasAndLiamPutDownOnTheTeacherTheirBubblesShowJoinTheGroup) {
    TestGame game;
    for (const auto& [request, who, next] :
         {std::tuple{"j_jas2", "jas2", "l_liam1"}, {"l_liam1", "liam1", "h_Dkey"}}) {
        // Both rows are played in one game, so their order is that of the story: the request that
        // follows Jas is the one that the second row waits for.
        game.walkUntil(kLevel, [&] {
            return game.step() && game.scene().nextAction == request && game.scene()["hintJ"].isAt("canAct");
        });
        game.tapOn(who);
        ASSERT_TRUE(game.scene().carry.holding()) << who;
        game.tap(game.scene()["teacher1"].bounds().centre());
        // No frame passes after the tap, so the next request must be set by the tap itself.
        EXPECT_EQ(game.scene().nextAction, next) << who;
    }
}

TEST(Level6, ActsThatFitNoEntryStartTheLevelAfresh) {
    // The second act is stored as done without the first, which matches no place to begin. The
    // level must open with the teacher's first line and clear the flag, or the act would count as
    // done before it is played.
    TestGame game(1, {{"L6A2", true}, {"L6A2Redeem", true}});
    game.enter(kLevel);
    game.tick(10);
    EXPECT_TRUE(game.scene()["teacher1"].isAt("lets_goto_pond"));
    EXPECT_EQ(game.stored()["L6A2"], false);
}

}  // namespace
}  // namespace pinewood
