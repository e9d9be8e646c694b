/*
 * Plays level 7, from the fishing contest over the fire to the supper, and checks its requests,
 * timings, sounds and rewards. The tests start from a store with zero, one or two acts done, let
 * the game play itself to a request, and then act by hand. The fire and the grill have close-ups
 * with level numbers of their own, so some walks watch game.level() to see the play pass there and
 * back. Rubbing is tested twice: as bare arithmetic on Strokes, and through the shovel in the
 * level.
 */
#include <gmock/gmock.h>

#include "levels/level7/numbers.h"
#include "levels/level7/strokes.h"
#include "tests/support/level_checks.h"

namespace pinewood::level7 {
namespace {

using Kind = InputEvent::Kind;

// 24 actions in the contest, 3 and 11 for the fire, 5 and 15 for the supper. Mirel and the teacher laugh
// together.
INSTANTIATE_TEST_SUITE_P(Level7, EveryLevel,
                         testing::Values(LevelFacts{
                             .level = kLevel,
                             .fewestActions = 58,
                             .prices = 560,
                             .mayOverlap = {"SOUND_LAUGH", "SOUND_LAUGHT"},
                             // The caught fish is the heroine's own child, in her hand.
                             .cramped = {"baby+fish11"},
                             .keptOnAMiss = {"DskewerFish.", "Fstick", "Rstick", "baby", "baby1",
                                             "baby_and_teacher", "fish11", "friends", "jack1", "jas1", "kids",
                                             "liam1", "shovel", "skewer1", "skewer_fish", "stick2", "teacher",
                                             "with_fish"},
                             .rubbed = {"Rstick", "shovel"}}));

/// A store with that many acts done and paid for.
nlohmann::json afterActs(int acts) {
    // The stars follow the acts, and later checks count on it: from afterActs(1) the store begins
    // with one star, holds two after the fire and three at the level's end.
    return {{"L7A1", acts >= 1},
            {"L7A1Redeem", acts >= 1},
            {"L7A2", acts >= 2},
            {"L7A2Redeem", acts >= 2},
            {"stars", acts}};
}

/// Plays until the hand shows how to answer a request that begins so.
void walkToRequest(TestGame& game, const std::string& request) {
    // Only the beginning is compared because some requests name a child at the end: "t_Dpole" is
    // met by "t_DpoleJ" and "t_DpoleH" alike. The hand must also have left its rest, since its
    // position is where tapAtHand taps.
    game.walkUntil(kLevel, [&] {
        return game.step() && game.scene().nextAction.starts_with(request) &&
               !game.scene()["hand"].isAt("rest");
    });
}

void tapAtHand(TestGame& game) {
    game.tap(game.scene()["hand"].position());
}

TEST(Strokes, CountTheSameAtAnyEventRateAndOnlyWithinTheArea) {
    const Rect area{100, 100, 150, 100};
    // With one event a pass the pointer jumps from 75 to 275, both outside the area from 100 to
    // 250, and yet the way between must count. With 400 events each step is half a unit, so small
    // parts must add up.
    for (const int eventsPerPass : {1, 3, 40, 400}) {
        for (const auto& [y, expected] : {std::pair{150.0F, 12}, {50.0F, 0}}) {
            Strokes strokes;
            // The first move only gives the place to measure from. Its result is added too, so a
            // stroke wrongly counted for it would show.
            int counted = strokes.moveTo({75, y}, area);
            for (int pass = 0; pass < 6; ++pass) {
                for (int event = 1; event <= eventsPerPass; ++event) {
                    // Even passes run from 75 to 275 and odd ones back. With three events a pass
                    // the first goes to about 141.7, 208.3 and 275. Of the 200 units 150 lie
                    // within the area, so six passes give 900 units, expected as 12 strokes. At
                    // height 50 the way runs above the area and counts nothing.
                    const float along =
                        200.0F * static_cast<float>(event) / static_cast<float>(eventsPerPass);
                    counted += strokes.moveTo({pass % 2 == 0 ? 75 + along : 275 - along, y}, area);
                }
            }
            EXPECT_EQ(counted, expected) << eventsPerPass << " events a pass";
        }
    }
}

TEST(Level7, TheTeachersLinesVoiceOnceAndMoveTheLipsAsOftenAsTheySay) {
    // Her voice frame, and the frames to her line's end: to the end frame, and the lip stretch once more
    // where it moves twice.
    const struct {
        // The frame counts are written as sums to show their parts: 22 + (18 - 6) is an end frame
        // of 22 with the 12 frames of the lip stretch played once more, 34 in all. The third line
        // has no second stretch.
        const char* line;
        nlohmann::json store;
        const char* sound;
        long voiceFrame;
        int frames;
    } lines[]{{"calculate_fish", nlohmann::json::object(), "SOUND_T_LETS_CALCULATE_FISH", 5, 22 + (18 - 6)},
              {"mirel_won", nlohmann::json::object(), "SOUND_T_MIREL_COLLECTED_MAX_FISH", 5, 16 + (12 - 6)},
              {"thanx_mirel", afterActs(2), "SOUND_THANXT", 4, 25}};
    for (const auto& [line, store, sound, voiceFrame, frames] : lines) {
        SCOPED_TRACE(line);
        TestGame game(1, store);
        // Set by the walk and used after it. The walk stops on the first frame of the line, so the
        // clip it found is the one that is speaking.
        const Clip* teacher = nullptr;
        // The init-capture gives the lambda its own copy of the structured binding, which not
        // every compiler lets a lambda capture directly.
        game.walkUntil(kLevel, [&, line = line] {
            // The teacher goes by several clip names in this level. More than one may exist in a
            // scene, so the one that counts must be showing as well as be at the line.
            for (const char* name : {"teacher1", "teacher2", "teacher3", "teacher"}) {
                teacher = game.step() ? game.scene().find(name) : nullptr;
                if (teacher && teacher->isShowing() && teacher->isAt(line)) return true;
            }
            return false;
        });
        game.headless.sound.takeHeard();
        const long start = game.stage().frame();
        // The walk has already stopped on the line's first frame, which tickUntil does not count;
        // hence the 1.
        EXPECT_EQ(game.tickUntil([&, line = line] { return !teacher->isAt(line); }) + 1, frames);
        const std::vector<Heard> heard = game.headless.sound.takeHeard();
        const auto voice = std::ranges::find(heard, std::string(sound), &Heard::id);
        ASSERT_NE(voice, heard.end());
        // Counted from 1 in the same way: a voice frame of 5 means a sound four frames after the
        // start.
        EXPECT_EQ(voice->frame - start + 1, voiceFrame);
        // The second lip stretch must not bring the voice again.
        EXPECT_EQ(std::ranges::count(heard, std::string(sound), &Heard::id), 1);
    }
}

TEST(Level7, AWaitingTeachersFirstMoodComesOnItsFrame) {
    TestGame game;
    // Everybody in level 7 waits 70 frames.
    EXPECT_EQ(framesToMood(game, kLevel, "t_DpoleH", "hintT", "teacher1", "tense"), 71);
}

TEST(Level7, APoleForTheWrongChildFliesBackAndATakenSpotTakesNobodyElse) {
    TestGame game;
    walkToRequest(game, "t_Dpole");
    // She waits looking at the poles.
    EXPECT_TRUE(game.scene()["teacher1"].isAt("ask_pole"));
    tapAtHand(game);
    // Picks a child other than the one asked for: Liam when the pole is for Jas, and Jas in the
    // other cases.
    game.dropOn(game.scene().nextAction == "t_DpoleJ" ? "liam1" : "jas1");
    // The limit of 10 frames is part of the check, as the pole must be out of the hand quickly.
    game.tickUntil([&] { return !game.scene().carry.holding(); }, 10);
    EXPECT_TRUE(game.scene()["pole1"].visible);
    EXPECT_TRUE(game.scene()["teacher1"].isAt("tense"));
    EXPECT_EQ(game.actions(), 0);

    // With five actions done and the hand tapping, the next thing to take is a child for the
    // river, and the first spot is already taken.
    game.walkUntil(kLevel, [&] { return game.actions() == 5 && game.scene()["hand"].isAt("tap"); });
    tapAtHand(game);
    game.dropOn("hitFishing1");
    // Unlike the pole, the child stays in the hand and can be put on a free spot without being
    // taken up again.
    EXPECT_TRUE(game.scene().carry.holding());
    game.dropOn("hitFishing4");
    EXPECT_EQ(game.actions(), 6);
}

TEST(Level7, TheChildrenWaitingInTheRowStandClearOfThoseOnTheJetties) {
    const std::vector<std::string> children{"baby1", "jas1", "liam1", "jack1"};
    // Seeds differ in the order in which the children go to the river.
    for (std::uint32_t seed = 1; seed <= seedsToTry(3); ++seed) {
        TestGame game(seed);
        // Collected over the whole walk, so a failure names the pairs that crowd each other, each
        // once, and not one line per frame.
        std::set<std::string> crowded;
        game.walkUntil(kLevel, [&] {
            if (!game.step()) return false;
            PlayStep& scene = game.scene();
            // A child counts as on a jetty when its height is exactly that of the first fishing
            // spot. The comparison allows no tolerance, so a spot at another height would be taken
            // for the row.
            const auto onJetty = [&](const Clip& child) { return child.y == scene["hitFishing1"].y; };
            for (const std::string& waiting : children) {
                for (const std::string& fishing : children) {
                    const Clip& one = scene[waiting];
                    const Clip& other = scene[fishing];
                    // A child paired with itself drops out here, as it cannot be both on and off a
                    // jetty.
                    if (one.isShowing() && other.isShowing() && !onJetty(one) && onJetty(other) &&
                        one.overlaps(other))
                        crowded.insert(waiting + "+" + fishing);
                }
            }
            return scene.nextAction == "h_baby1";
        });
        EXPECT_THAT(crowded, testing::IsEmpty()) << "seed " << seed;
    }
}

// Back at the camp each child's basket stands a step before them, so that the hand that taps a child for the
// count keeps off the faces of the fish, whichever way it lies.
TEST(Level7, TheHandThatTapsAChildAtTheCampLeavesTheFishInTheBasketsInSight) {
    TestGame game;
    std::set<std::string> covered;
    // Runs after each frame of the walk, so it sees the hand at the camp at whatever moment it
    // taps. The basket is looked up with find because it is missing in other scenes, where the
    // hook has nothing to check.
    game.afterFrame = [&] {
        if (!game.step() || !game.scene().find("basket11") || !game.scene()["hand"].isAt("tap")) return;
        for (const char* basket : {"basket11", "basket21", "basket31", "basket41"}) {
            for (const Rect& face : game.scene()[basket].heads()) {
                // The middle of the face is what must stay in sight; a hand over its rim is
                // allowed.
                if (pointingHandCovers(game.stage(), face.centre()))
                    covered.insert(std::string(basket) + " at " + game.scene().nextAction);
            }
        }
    };
    Walk(game, 7).run();
    // The hook refers to the set, which is destroyed before the game, so it is taken off while
    // both still exist.
    game.afterFrame = nullptr;
    EXPECT_THAT(covered, testing::IsEmpty());
}

TEST(Level7, MissingAgainAndAgainEarnsNothingAndAlwaysBringsAnotherFish) {
    TestGame game;
    game.walkUntil(kLevel,
                   [&] { return game.step() && game.scene()["fishing_zoom.basket"].currentFrame() == 2; });
    const int actions = game.actions();
    const Clip& fish = game.scene()["fishing_zoom.fish"];
    // An early miss is regretted before the fish has gone, a late one after.
    for (const auto& [frame, zone] :
         {std::pair{8, "hitFish1"}, {34, "hitFish6"}, {14, "hitFish3"}, {34, "hitFish6"}}) {
        // Waits for the frame and for the open bubble together. As the fish comes round again for
        // each of the four rows, the limit of 150 frames also proves that another one follows each
        // miss.
        game.tickUntil([&] { return fish.currentFrame() == frame && game.scene()["hintH"].isAt("canAct"); },
                       150);
        game.heardIds();
        // The zone gives the place across and the moment gives the height: 470 at frames 8 and 14,
        // 262 at frame 34.
        game.tap({game.scene()["fishing_zoom"][zone].x, frame < 20 ? 470.0F : 262.0F});
        EXPECT_TRUE(game.scene()["fishing_zoom.baby"].isAt("throw_wrong_pole")) << zone;
        // ElementsAre allows nothing else, so the two sounds must come once, in this order, and
        // with the tap itself. That is why the sounds were emptied just before it.
        EXPECT_THAT(game.heardIds(), testing::ElementsAre("SOUND_FISHMISSED", "SOUND_THROWPOLE")) << zone;
    }
    EXPECT_EQ(game.actions(), actions);
    // The misses must also leave the level in a state from which it can be finished.
    EXPECT_TRUE(Walk(game, kLevel).run());
}

TEST(Level7, TheShovelCannotBePickedUpDuringTheLastDig) {
    TestGame game(1, afterActs(1));
    walkToRequest(game, "h_Dshovel");
    // Kept because the hand that shows the place moves on, while the last tap must fall on the
    // same spot.
    const Point shovel = game.scene()["hand"].position();
    game.tap(shovel);
    for (int dig = 1; dig <= 3; ++dig) {
        // After a dig the shovel comes back to the hand by itself. The wait makes sure of it, as a
        // drop with an empty hand would be no dig.
        game.tickUntil([&] { return game.scene().carry.holding(); }, 10);
        game.dropOn("hitFire");
    }
    // The third dig is under way here. A shovel taken now would be in the hand while the next
    // request already asks for a stick.
    game.tap(shovel);
    game.tick(20);
    EXPECT_FALSE(game.scene().carry.holding());
    EXPECT_EQ(game.scene().nextAction, "h_DstickCF");
}

// A child with a mouse digs by rubbing to and fro over the pit without pressing: each dig takes five strokes.
TEST(Level7, EachDigTakesFiveStrokesOfRubbing) {
    TestGame game(1, afterActs(1));
    walkToRequest(game, "h_Dshovel");
    tapAtHand(game);
    const Point middle = game.scene()["hitFire"].bounds().centre();
    // A little longer than a stroke, so that what is left over never adds up to one within three digs.
    constexpr float kHalfStroke = 36;
    for (int dig = 1; dig <= 3; ++dig) {
        SCOPED_TRACE(testing::Message() << "dig " << dig);
        game.tickUntil([&] { return game.scene().carry.item() == "shovel"; });
        // Sets the start 36 units left of the middle, so that the first counted move is as long as
        // the others, 72 units.
        game.send(Kind::Move, middle - Point{kHalfStroke, 0});
        int strokes = 0;
        // The dig takes the shovel out of the hand, which ends the loop. The limit of 10 ends it
        // when no dig comes, and the count below then fails.
        while (game.scene().carry.holding() && strokes < 10) {
            game.send(Kind::Move, middle + Point{++strokes % 2 == 1 ? kHalfStroke : -kHalfStroke, 0});
            game.tick();
        }
        EXPECT_EQ(strokes, 5);
    }
}

TEST(Level7, AStickThatMissesThePitGoesBackOntoItsPile) {
    TestGame game(1, afterActs(1));
    walkToRequest(game, "h_DstickCF");
    tapAtHand(game);
    // Frame 2 shows the pile with the stick taken and frame 1 the pile as it was, so the return to
    // 1 proves that the stick lies there again.
    EXPECT_EQ(game.scene()["stickCF"].currentFrame(), 2);
    game.dropOn("teacher");
    game.tick(10);
    EXPECT_EQ(game.scene()["stickCF"].currentFrame(), 1);
    EXPECT_TRUE(game.scene()["baby"].isAt("tense"));
}

TEST(Level7, OnceTheFireBurnsOneStickFewerLiesOnTheGroundThanAtFirst) {
    TestGame game(1, afterActs(1));
    const auto lying = [&] {
        const Clip& sticks = game.scene()["Fstick"];
        // A hidden clip keeps its children, so it has to be counted as nothing lying there.
        return sticks.isShowing() ? sticks.children().size() : 0;
    };
    walkToRequest(game, "t_DFstick");
    const std::size_t atFirst = lying();
    game.walkUntil(kLevel, [&] { return game.level() == kCampfireCloseUp.number && game.scene().busy; });
    // Adding on this side keeps the unsigned sizes from wrapping round, which atFirst - 1 would do
    // at 0.
    EXPECT_EQ(lying() + 1, atFirst);
}

TEST(Level7, TheFiresStarIsCountedOnceWhetherOrNotTheChildStaysForIt) {
    for (const bool leaves : {false, true}) {
        TestGame game(1, afterActs(1));
        game.walkUntil(kLevel, [&] { return game.level() == kCampfireCloseUp.number && game.scene().busy; });
        // Leaves at the very moment the fire is won, before the star has been shown. The reward
        // must be the same with and without it.
        if (leaves) game.send(Kind::Back);
        game.tick(80);
        EXPECT_EQ(game.stored()["stars"], 2);
        EXPECT_EQ(game.stored()["starArray"][kLevel], 2);
        EXPECT_EQ(game.stored()["coins"], TestStore::kCoins + 280);
        // Finishing the level adds the supper's star alone: a fire star counted twice would make
        // 4.
        Walk(game, kLevel).run();
        EXPECT_EQ(game.stored()["stars"], 3);
    }
}

TEST(Level7, TheSkewerIsTakenSilentlyFromTheGrillsFirstMoment) {
    // Frames after the hand-over: before the first, before the teacher's bubble, and with it open.
    for (const int frames : {0, 1, 3, 12}) {
        SCOPED_TRACE(frames);
        TestGame game(1, afterActs(2));
        walkToRequest(game, "t_teacher5");
        tapAtHand(game);
        // The tap itself must bring the close-up, because the case of 0 frames takes the skewer
        // before a single tick.
        ASSERT_EQ(game.level(), kGrillCloseUp.number);
        game.tick(frames);
        game.heardIds();
        game.tapOn("skewer1");
        EXPECT_TRUE(game.scene().carry.holding());
        EXPECT_THAT(game.heardIds(), testing::Not(testing::Contains("SOUND_CLICK")));
        EXPECT_EQ(game.scene().nextAction, "t_Dfish1");
        // A bubble that had not opened yet opens with the first fish, and the teacher waits for it.
        if (frames < 5) {
            game.tickUntil([&] { return game.scene()["hintT"].isAt("canAct"); }, 10);
            EXPECT_TRUE(game.scene()["hintT.hint"].isAt("t_Dfish1"));
            game.tickUntil([&] { return game.scene()["teacher"].isAt("tense"); }, 60);
        }
        EXPECT_TRUE(Walk(game, kLevel).run());
    }
}

TEST(Level7, AFishCooksOnlyOverTheFireAndTheClockComesBackFromTheGrill) {
    TestGame game(1, afterActs(2));
    walkToRequest(game, "t_Dfire");
    tapAtHand(game);
    game.tick(6);
    // Away from the fire the fish must stay as raw as it was, so 500 frames later it is still at
    // frame 7.
    game.dropOn("bucket1");
    game.tick(500);
    EXPECT_EQ(game.scene()["DskewerFish"].currentFrame(), 7);

    int time = 0;
    game.walkUntil(kLevel, [&] {
        // Overwritten on each frame in the close-up, so it ends as the last time seen there.
        if (game.level() == kGrillCloseUp.number) time = game.scene().clock.levelTime;
        return game.level() == kLevel;
    });
    // Shows that the clock had really run. Without this a clock that never moved would pass the
    // next check with 0 against 0.
    EXPECT_GT(time, 20);
    EXPECT_NEAR(game.scene().clock.levelTime, time, 1);
}

TEST(Level7, TheEmptySkewerBackInTheHandLiesClearOfTheFishOnThePlateUntilTheFingerMoves) {
    TestGame game(1, afterActs(2));
    walkToRequest(game, "t_Dplate1");
    // Nothing is tapped first, as the skewer is already in the hand when this request comes.
    game.dropOn("plate1");
    game.tick(30);
    ASSERT_TRUE(game.scene().carry.uses("dragObj"));
    ASSERT_EQ(game.scene().carry.item(), "skewer1");
    const Clip& skewer = *game.scene().carry.dragObject();
    // The finger has not moved since the drop, so a skewer hung straight from it would lie on the
    // plate and hide the fish.
    EXPECT_FALSE(skewer.overlaps(game.scene()["plate1"]));
    const Point to = game.scene()["bucket1"].bounds().centre();
    game.send(Kind::Move, to);
    game.tick();
    // With the first move the skewer must be at the finger again, within a unit, so that the
    // distance it kept does not stay for the rest of the carry.
    EXPECT_NEAR(skewer.position().x, to.x, 1);
    EXPECT_NEAR(skewer.position().y, to.y, 1);
}

}  // namespace
}  // namespace pinewood::level7
