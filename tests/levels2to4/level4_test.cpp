/*
 * Checks the puzzle board on its own and then plays level 4 through TestGame, from the dinner on
 * the cloth to the beds in the tent. Tests of the dinner start with nothing stored, while most of
 * those in the tent start from kAfterDinner and so skip the meal. As a rule a walk stops at a
 * named request or pose, and the test then compares boxes, labels, glows or action counts. Some
 * walks serve as observers instead: their predicate gathers findings as the level plays and
 * returns true at a late request.
 */
#include <gmock/gmock.h>

#include "activity/play/pointing_hand.h"
#include "activity/play/task_step.h"
#include "levels/levels2to4/level4/puzzle_board.h"
#include "platform/sequences.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

INSTANTIATE_TEST_SUITE_P(Level4, EveryLevel,
                         testing::Values(LevelFacts{.level = 4,
                                                    .fewestActions = 36,
                                                    .prices = 280,
                                                    .mayOverlap = {"SOUND_GN", "SOUND_JAS_GN"},
                                                    // Both boys yawn with one recording, begun together.
                                                    .mayBeCut = {"SOUND_POEM", "SOUND_YAWNL"},
                                                    // The hand that deals a card, over the cards.
                                                    .handOverAHiddenScene = {"pick_card"},
                                                    .keptOnAMiss = {"Dbaby.everyone", "Dbaby.mirel",
                                                                    "Djas.jas", "Dliam.boys", "sanitizer"}}));

// Stored values that let a walk reach the tent without playing the dinner. The test of the pitched
// tent's design writes the same two flags out beside its own key, so a change here belongs there
// too.
const nlohmann::json kAfterDinner{{"L4A1", true}, {"L4A1Redeem", true}};

bool completes(const pinewood::Run& run, const PuzzleBoard& board) {
    Trace trace;
    bool complete = false;
    // The answer of the last cell alone counts: a run that was complete earlier but went on to
    // spoil itself is not complete. An empty run gives false.
    for (const Cell cell : run) complete = trace.passOver(cell, board);
    return complete;
}

TEST(PuzzleBoard, AHintIsTracedFromEitherEndButNotInPart) {
    int lengthened = 0;
    // The remainder spreads the 200 seeds evenly over the boards 0 to 3; seed 7, for example,
    // plays board 3. One Random serves the board and its hints, so the seed in a failure message
    // is enough to repeat it.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        Random random(seed);
        PuzzleBoard board(static_cast<int>(seed % 4), random);
        for (int line = 0; line < PuzzleBoard::kLines; ++line) {
            const auto run = board.hint(random);
            ASSERT_GE(run.size(), 3U) << "seed " << seed;
            // Counts hints longer than the board's first line. The check after the loops makes
            // sure that such hints occurred, so that they are covered as well.
            lengthened += run.size() > board.lines().front().size() ? 1 : 0;
            EXPECT_TRUE(completes(run, board));
            EXPECT_TRUE(completes({run.rbegin(), run.rend()}, board));
            // A hint has at least three cells, so dropping one from either end still leaves a real
            // run to be refused.
            EXPECT_FALSE(completes({run.begin() + 1, run.end()}, board));
            EXPECT_FALSE(completes({run.begin(), run.end() - 1}, board));
            // Clears the line just traced, so that the next hint is sought on a changed board.
            board.clear(run);
        }
    }
    EXPECT_GT(lengthened, 0);
}

void walkToBoard(TestGame& game) {
    game.walkUntil(4, [&] { return game.step() && game.scene().isAt("tent1") && !game.scene().busy; });
    // One more frame after the scene is free, before the callers read the glowing tiles.
    game.tick();
}

std::vector<Point> glowing(TestGame& game) {
    // A tile belongs to the hint when its glow is not fully transparent. The result is empty while
    // no hint shows, which callers use to wait for the next one.
    std::vector<Point> points;
    for (const ClipHandle& tile : game.scene()["puzzle_solve.puzzle"].children()) {
        if (tile->glow.a != 0) points.push_back(tile->bounds().centre());
    }
    return points;
}

void traceHint(TestGame& game) {
    // Needs a hint on the board, since the first and last points are used unchecked. The points
    // are read once before the press, so a glow that changes during the trace does not alter its
    // path.
    const std::vector<Point> points = glowing(game);
    game.send(Kind::Down, points.front());
    for (const Point point : points) game.send(Kind::Move, point);
    game.send(Kind::Up, points.back());
}

TEST(Level4, AHoveringMouseTracesNothingAndSpoilsNothing) {
    TestGame game(1, kAfterDinner);
    walkToBoard(game);
    const int before = game.actions();
    // Moves over a tile and then along the whole hint without a press. The real trace afterwards
    // must still score exactly one, which shows that the hovering left no half-made trace behind.
    game.send(Kind::Move, game.scene()["puzzle_solve.puzzle.p05"].bounds().centre());
    for (const Point point : glowing(game)) game.send(Kind::Move, point);
    EXPECT_EQ(game.actions(), before);
    traceHint(game);
    EXPECT_EQ(game.actions(), before + 1);
}

TEST(Level4, SixLinesWinEvenInTheLastFrameAndFiveLose) {
    // The name is the one that bag2 shows at the end. It swaps between the seeds because the bag
    // that Mirel asks for differs: with seed 2 six lines put her in bag2, with seed 1 five lines
    // do.
    for (const auto& [seed, lines, winner] :
         {std::tuple{2U, 6, "baby"}, {2U, 5, "jas"}, {1U, 6, "jas"}, {1U, 5, "baby"}}) {
        TestGame game(seed, kAfterDinner);
        walkToBoard(game);
        for (int line = 0; line < 5; ++line) {
            traceHint(game);
            // Waits for the next hint after each line, so that the sixth already glows when the
            // loop ends.
            game.tickUntil([&] { return !glowing(game).empty(); });
        }
        // Lets the clock run down to its last reading and traces the sixth line in that very
        // frame, or leaves it undone for the losing case.
        game.tickUntil([&] { return game.scene()["puzzle_solve.puzzle_time"].text() == "00 : 00"; });
        if (lines == 6) traceHint(game);
        game.tickUntil([&] { return game.scene().isAt("tent"); }, 50);
        game.walkUntil(4, [&] { return game.scene().nextAction == "t_Dlamp"; });
        EXPECT_EQ(game.scene()["bag2"].currentLabel(), winner);
    }
}

TEST(Level4, EveryHintGlowsBrightLikeTheFirst) {
    TestGame game(1, kAfterDinner);
    walkToBoard(game);
    for (int line = 0; line < 3; ++line) {
        game.tickUntil([&] { return !glowing(game).empty(); });
        for (const ClipHandle& tile : game.scene()["puzzle_solve.puzzle"].children()) {
            const Colour glow = tile->glow;
            if (glow.a != 0) {
                // The strongest channel decides, so the hue is free: 255, 200, 0 passes and 120,
                // 90, 60 does not.
                EXPECT_GE(std::max({glow.r, glow.g, glow.b}), 200) << "line " << line;
            }
        }
        traceHint(game);
    }
}

TEST(Level4, TheDuelsClockAndOpponentRunOnUnderThePad) {
    TestGame game(1, kAfterDinner);
    walkToBoard(game);
    const Clip& time = game.scene()["puzzle_solve.puzzle_time"];
    game.tickUntil([&] { return time.text() == "00 : 56"; });
    game.tapOn("writingPad");
    // The cast to a reference throws when the scene is not a TaskStep, so the test cannot go on
    // with the wrong kind of scene.
    ASSERT_TRUE(dynamic_cast<TaskStep&>(game.scene()).pad.isOpen());
    // At 24 frames to the second, 48 frames take the clock from 56 to 54 if it runs on under the
    // open pad.
    game.tick(48);
    EXPECT_EQ(time.text(), "00 : 54");
    EXPECT_NE(game.scene()["puzzle_solve.computerHand"].currentFrame(), 1) << "the opponent has moved";
}

TEST(Level4, MirelCarriedToBedLeavesHerBubbleInSight) {
    // The seeds differ in the bag she asks for.
    for (const std::uint32_t seed : {1U, 2U}) {
        TestGame game(seed, kAfterDinner);
        // Not every scene on the way has a Dbaby, so find is asked before the clip is read by
        // name.
        game.walkUntil(4, [&] {
            return game.step() && game.scene().find("Dbaby") && game.scene()["Dbaby"].visible &&
                   game.scene()["Dbaby"].isAt("mirel");
        });
        PlayStep& scene = game.scene();
        ASSERT_TRUE(scene["hintH"].isAt("canAct"));
        const Rect picture = scene["hintH.hint"].bounds();
        for (const Rect& head : scene["Dbaby"].heads())
            EXPECT_TRUE(head.intersected(picture).empty())
                << "seed " << seed << " asking " << scene.nextAction;
    }
}

TEST(Level4, MirelLiftedWithEveryoneHangsUnderHerOwnBubble) {
    TestGame game(1, kAfterDinner);
    game.walkUntil(4, [&] {
        return game.step() && game.scene().find("Dbaby") && game.scene()["Dbaby"].visible &&
               game.scene()["Dbaby"].isAt("everyone");
    });
    PlayStep& scene = game.scene();
    ASSERT_TRUE(scene["hintH"].isAt("canAct"));
    // From the left: Liam, Mirel, the teacher, Jas and Jack. The bubble's tail ends at its origin.
    std::vector<Rect> heads = scene["Dbaby"].heads();
    ASSERT_EQ(heads.size(), 5U);
    // Sorting from left to right makes an index stand for a person, in the order given above:
    // index 1 is Mirel.
    seq::sort(heads, &Rect::x);
    const float tail = scene["hintH"].x;
    // Picks the head whose centre is nearest to the tail sideways. With centres at 100, 200 and
    // 300 and the tail at 190, that is the second.
    const auto under = std::ranges::min_element(
        heads, {}, [tail](const Rect& head) { return std::abs(head.centre().x - tail); });
    EXPECT_EQ(under - heads.begin(), 1) << "the bubble's tail ends over another's head";
}

TEST(Level4, TheTentInMirelsBubbleWearsTheDesignPitched) {
    TestGame game(1, {{"L4A1", true}, {"L4A1Redeem", true}, {"tentColorPattern", "tent_Pattern3"}});
    game.walkUntil(4, [&] { return game.step() && game.scene().nextAction == "h_baby4"; });
    // From the first frame that shows it.
    game.tickUntil([&] { return game.scene().find("hintH.hint.tent0"); }, 200);
    EXPECT_EQ(game.scene()["hintH.hint.tent0"].currentLabel(), "tent_Pattern3");
    EXPECT_EQ(game.scene()["tent.tent0"].currentLabel(), "tent_Pattern3");
}

TEST(Level4, TheBoysLiftedForBedHangClearOfTheGirlsWhicheverIsTapped) {
    for (const char* boy : {"liam7", "jack7"}) {
        // A fresh game for each boy, since the drop at the end uses up the request.
        TestGame game(1, kAfterDinner);
        game.walkUntil(4, [&] {
            return game.step() && game.scene().nextAction == "t_DLiam" &&
                   game.scene()["hintT"].isAt("canAct");
        });
        game.tapOn(boy);
        PlayStep& scene = game.scene();
        ASSERT_TRUE(scene["Dliam"].visible) << boy;
        // Either tap lifts the same clip, Dliam, so its heads are checked against both girls in
        // both rounds.
        for (const Rect& carried : scene["Dliam"].heads()) {
            for (const char* girl : {"baby7", "jas7"}) {
                for (const Rect& head : scene[girl].heads())
                    EXPECT_TRUE(carried.intersected(head).empty()) << boy << " tapped, over " << girl;
            }
        }
        game.dropOn("hitBoys");
        game.tick();
        // The next request shows that the drop counted, whichever boy was tapped.
        EXPECT_EQ(scene.nextAction, "t_DpuzzleH") << boy << " tapped, and the boys were not put to bed";
    }
}

TEST(Level4, BothBoysYawnAloudTogether) {
    TestGame game(1, kAfterDinner);
    game.walkUntil(4, [&] {
        const Clip* liam = game.step() ? game.scene().find("liam7") : nullptr;
        return liam && liam->isAt("yawn2");
    });
    // The result is dropped on purpose: the two sounds expected below are those of the yawn, not
    // of the walk before it.
    game.heardIds();
    game.tickUntil([&] { return !game.scene()["jack7"].isAt("yawn2"); });
    const std::vector<Heard> heard = game.headless.sound.takeHeard();
    ASSERT_EQ(heard.size(), 2U);
    for (const Heard& yawn : heard) EXPECT_EQ(yawn.id, "SOUND_YAWNL");
    EXPECT_EQ(heard[0].frame, heard[1].frame);
}

TEST(Level4, MirelKeepsHerCapOnInTheSleepingBag) {
    TestGame game(1, kAfterDinner);
    // In the bag she is no longer drawn as baby7: that clip is hidden and one of the bags shows
    // her instead. Both are asked for, so that the frame drawn below has her in the bag.
    const auto inBag = [&] {
        const Clip* mirel = game.step() ? game.scene().find("baby7") : nullptr;
        return mirel && !mirel->visible &&
               (game.scene()["bag1"].isAt("baby") || game.scene()["bag2"].isAt("baby"));
    };
    game.walkUntil(4, inBag);
    const Picture* cap = &game.stage().library.drawing("cast/mirel_hat_cap")->picture;
    // Compares addresses, so it finds this very picture of the library among the drawing commands.
    // None would mean that the cap was lost, two that she was drawn twice.
    EXPECT_EQ(std::ranges::count(game.stage().draw(0), cap, &DrawCommand::picture), 1);
}

TEST(Level4, AWaitingMirelTurnsTenseOnTheFrameAfterHerWait) {
    TestGame game;
    // The number is exact: a wait shorter or longer by a single frame fails.
    EXPECT_EQ(framesToMood(game, 4, "t_Dsanitizer", "hintH", "baby6", "tense"), 51);
}

TEST(Level4, OneWhoAsksForAnothersShareLooksAtThemAndStillGrowsTense) {
    struct Case {
        const char* request;
        const char* bubble;
        const char* asker;
        const char* look;
    };
    // They sit Jack, Liam, Mirel, the teacher, Jas.
    for (const Case& c : {Case{"h_DappleL", "hintH", "baby6", "asking_left"},
                          Case{"h_DappleJ", "hintH", "baby6", "asking_right"},
                          Case{"t_DplateL", "hintT", "teacher3", "asking_left"},
                          Case{"t_DplateJ", "hintT", "teacher3", "asking_right"}}) {
        // Names the request in failures, as the four cases share the same checks.
        SCOPED_TRACE(c.request);
        TestGame game;
        EXPECT_LE(framesToMood(game, 4, c.request, c.bubble, c.asker, c.look), 1);
        if (std::string_view(c.asker) == "baby6") {
            // tickUntil throws when its frames run out, so this asks that Mirel turns tense within
            // 60 frames. The teacher's two cases check the look alone.
            EXPECT_NO_THROW(game.tickUntil([&] { return game.scene()[c.asker].isAt("tense"); }, 60));
        }
    }
}

TEST(Level4, TheHandOnAPlateStaysOnTheScreen) {
    TestGame game;
    game.walkUntil(4, [&] {
        // The prefix accepts the plate of whichever diner is asked for first.
        return game.step() && game.scene().nextAction.starts_with("t_Dplate") &&
               game.scene()["hintT"].isAt("canAct");
    });
    const Rect hand = game.scene()["hand"].bounds();
    EXPECT_LE(hand.bottom(), kStageRect.bottom());
}

TEST(Level4, TheHandThatTapsAThingOnTheClothLiesClearOfEveryFace) {
    TestGame game;
    const std::vector<std::string> onTheCloth{"bottleJC", "bottleL",   "bottleH",
                                              "tiffin",   "sanitizer", "bottleJ"};
    std::set<std::string> pointed;
    std::set<std::string> covered;
    // The predicate is run throughout the walk and collects what the hand points at; it ends the
    // walk at h_DappleH.
    game.walkUntil(4, [&] {
        if (!game.step() || !game.scene().find("baby6")) return false;
        PlayStep& scene = game.scene();
        const Clip& hand = scene["hand"];
        // The hand's position is exactly the spot of the thing it taps, so equal points tell which
        // thing is meant. No match means that it points at something else.
        const auto tapped = seq::findIf(onTheCloth, [&](const std::string& thing) {
            return spotOf(scene[thing]) == Point{hand.x, hand.y};
        });
        if (hand.isAt("tap") && tapped != onTheCloth.end()) {
            pointed.insert(*tapped);
            for (const char* diner : {"baby6", "jas6", "liam6", "jack6", "teacher3"}) {
                const Rect body = scene[diner].bounds();
                // Takes the upper half of the body for the face: a body of 80 by 120 gives 80 by
                // 60.
                const Rect face{body.x, body.y, body.w, body.h / 2};
                if (!hand.bounds().intersected(face).empty()) covered.insert(*tapped + " over " + diner);
            }
        }
        return scene.nextAction == "h_DappleH";
    });
    // All six things must have been pointed at, or an empty list of covered faces would prove
    // little.
    EXPECT_EQ(pointed.size(), onTheCloth.size());
    EXPECT_THAT(covered, testing::IsEmpty());
}

// Beside her cheek the hand could only cover her face or Jas's in the sunflower bag below; from her knee it
// finds a way clear of both.
TEST(Level4, TheHandThatAsksForMirelInTheTentPointsBelowHerFace) {
    TestGame game(1, kAfterDinner);
    game.walkUntil(4, [&] { return game.step() && game.scene().find("baby7"); });
    const std::vector<Rect> heads = game.scene()["baby7"].heads();
    ASSERT_EQ(heads.size(), 1U);
    // Heights grow downwards on the stage, so a greater y lies below her face.
    EXPECT_GT(spotOf(game.scene()["baby7"]).y, heads.front().bottom());
}

// Bubbles stand at fixed places above the diners, and the next one opens while the coins of the last
// request are still on their way.
TEST(Level4, CoinsFlyRoundTheBubblesPictures) {
    TestGame game;
    std::set<std::string> crossed;
    int flights = 0;
    bool flying = false;
    game.walkUntil(4, [&] {
        if (!game.step() || !game.scene().find("baby6")) return false;
        PlayStep& scene = game.scene();
        const Clip& coins = scene["coinAdd2"];
        // Counts a flight when the coins leave frame 1, not in each frame they fly: frames 1, 2,
        // 3, 1, 2 make two flights. The flag must be updated after the count, or no start would be
        // seen.
        flights += coins.currentFrame() > 1 && !flying ? 1 : 0;
        flying = coins.currentFrame() > 1;
        for (const char* bubble : {"hintH", "hintJ", "hintL", "hintJC", "hintT"}) {
            // A bubble at frame 1 is closed, so its picture cannot be crossed.
            if (!flying || scene[bubble].currentFrame() == 1) continue;
            const Clip& picture = scene[std::string(bubble) + ".hint"];
            if (!picture.bounds().intersected(coins.bounds()).empty())
                crossed.insert(std::string(bubble) + " at " + picture.currentLabel());
        }
        return scene.nextAction == "h_DappleH";
    });
    EXPECT_GT(flights, 10);
    EXPECT_THAT(crossed, testing::IsEmpty());
}

// The girl is laid in her bag where the finger lets go, at her chin, close to the stage's lower edge. The
// coins come out of the finger and burst out downwards, a little cut by the edge: summed over their flight
// they hide but a sliver of her face, where bursting upwards they hid most of it.
TEST(Level4, TheCoinsForAGirlLaidInHerBagBurstOutBelowHerFace) {
    TestGame game(2);
    // Either request may follow once a girl lies in bag2, and the walk stops there while the coins
    // for her are still to fly.
    game.walkUntil(4, [&] {
        return game.step() && (game.scene().nextAction == "j_jas1" || game.scene().nextAction == "h_baby5");
    });
    PlayStep& scene = game.scene();
    const std::vector<Rect> face = scene["bag2"].heads();
    ASSERT_EQ(face.size(), 1U);
    float hidden = 0;
    // Adds up the hidden area frame by frame. For a face of 60 by 60 the whole flight may hide
    // less than 600 in sum.
    for (int flown = 0; flown < 20 && scene["coinAdd2"].currentFrame() != 1; ++flown, game.tick())
        hidden += areaOver(scene["coinAdd2"].bounds(), face);
    EXPECT_LT(hidden, face[0].w * face[0].h / 6);
}

TEST(Level4, AnAppleForTheWrongDinerGoesBackIntoTheTiffin) {
    TestGame game;
    game.walkUntil(4, [&] {
        return game.step() && game.scene().nextAction.starts_with("h_Dapple") &&
               game.scene()["hintH"].isAt("canAct");
    });
    const int before = game.actions();
    // The h_Dapple requests come from Mirel and ask for another diner's apple, so giving it to her
    // is a miss. Repeating it shows that misses neither add actions nor use up the tiffin.
    for (int attempt = 0; attempt < 7; ++attempt) {
        game.tapOn("tiffin");
        game.dropOn("baby6");
        game.tick(7);
    }
    EXPECT_EQ(game.actions(), before);
    EXPECT_EQ(game.scene()["tiffin"].currentFrame(), 2);
}

TEST(Level4, ABottleTakenUpAgainWhileTheLastDinerDrinksGoesHomeWhenTheTiffinIsAskedFor) {
    TestGame game;
    const std::vector<std::string> bottles{"bottleH", "bottleJ", "bottleL", "bottleJC"};
    // The last bottle has been given: it alone is off the cloth, and the request is still its own.
    game.walkUntil(4, [&] {
        if (!game.step() || game.scene().carry.holding() || game.scene().busy) return false;
        // The missing bottle is looked at last, after the count has shown that exactly one is
        // away, so the iterator points at a bottle when it is read. The request must end in that
        // bottle's name, such as DbottleL.
        const auto away = seq::findIf(
            bottles, [&](const std::string& bottle) { return !game.scene()[bottle].isShowing(); });
        return seq::count(bottles, false,
                          [&](const std::string& bottle) { return game.scene()[bottle].isShowing(); }) == 1 &&
               game.scene().nextAction.ends_with("D" + *away);
    });
    // Any bottle showing now has been drunk from and set back on the cloth; the first of them is
    // taken up again although nobody asks for it.
    const auto drunk =
        seq::findIf(bottles, [&](const std::string& bottle) { return game.scene()[bottle].isShowing(); });
    game.tapOn(*drunk);
    ASSERT_TRUE(game.scene().carry.holding());
    game.tickUntil([&] { return game.scene().nextAction == "click_tiffin"; }, 300);
    game.tick(20);
    EXPECT_FALSE(game.scene().carry.holding()) << "what the course before left in the hand has nowhere to go";
    EXPECT_TRUE(game.scene()[*drunk].isShowing());
    // Plays on from here, to show that the level can still be finished after the stray bottle went
    // home.
    Walk(game, 4).run();
}

TEST(Level4, ASanitizerForSomeoneWhoDoesNotWaitStaysInTheHandButLiesClearOfFaces) {
    TestGame game;
    game.walkUntil(4, [&] {
        return game.step() && game.scene().nextAction == "t_Dsanitizer" &&
               game.scene()["hintH"].isAt("canAct");
    });
    game.tapOn("sanitizer");
    ASSERT_TRUE(game.scene().carry.holding());
    // Put down on Jack by a finger, which then lets go.
    game.dropOn("jack6");
    game.tick(7);
    const Carry& carry = game.scene().carry;
    ASSERT_TRUE(carry.holding());
    const Rect held = carry.dragObject()->bounds();
    for (const char* diner : {"baby6", "jas6", "liam6", "jack6", "teacher3"}) {
        const Rect body = game.scene()[diner].bounds();
        const Rect face{body.x, body.y, body.w, body.h / 2};
        EXPECT_TRUE(held.intersected(face).empty()) << diner;
    }
    // What is held rests over the sanitizer's own place, and the hand still shows where to go.
    EXPECT_TRUE(held.contains(game.scene()["sanitizer"].position()));
    EXPECT_TRUE(game.scene()["hand"].isShowing());
    // The same sanitizer, without being taken up anew, is then accepted by Liam, which empties the
    // hand.
    game.dropOn("liam6");
    game.tick();
    EXPECT_FALSE(game.scene().carry.holding());
    EXPECT_TRUE(game.scene()["liam6"].isAt("sanitizer"));
}

}  // namespace
}  // namespace pinewood
