/*
 * Plays level 5, with the first-aid close-up and the wood that belong to it, and checks requests,
 * carried things, moods, coins and places on the stage. The helpers let the walker play to a
 * request, pick things from the crowded pile and hand them to Mirel; the tests then tap, drop and
 * tick for themselves. Tests of the wood start from a store whose first act is done and paid for.
 * The walk only goes forward, so requests must be named in the order in which they come up.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "activity/play/bubble.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using testing::ElementsAre;

constexpr int kLevel = 5;
// The close-up counts as a level of its own. The tests below watch for game.level() to be
// something else, which tells them that it has been left.
constexpr int kFirstAid = 9;
// Nothing takes a thing here, so a tap at this point is a miss.
constexpr Point kTreetops{400, 100};
// Put before a clip's name, this gives its path inside the stick close-up. Names such as baby and
// jas11 are looked up under it there, while the clearing has clips of its own.
const std::string kView = "stick_zoom.s1.";
const nlohmann::json kFirewoodPaid{{"L5A1", true}, {"L5A1Redeem", true}};

// Three gasp as one, and two laugh together.
INSTANTIATE_TEST_SUITE_P(
    Level5, EveryLevel,
    testing::Values(LevelFacts{
        .level = kLevel,
        .fewestActions = 26,
        .prices = 200,
        .mayOverlap = {"SOUND_T_SHOCK", "SOUND_J_SHOCK", "SOUND_L_SHOCK", "SOUND_LAUGH", "SOUND_LAUGHT"},
        // The wood's pile lies at its fixed home points, where these lie nearer than a
        // finger both across and up in one layout or both.
        .cramped = {"l1+s2", "l1+s3", "l2+s7", "l3+sticks", "l4+s4", "l4+s5", "p2+s3", "p2+s6", "s3+s6"},
        // The hand that taps comes close to an edge, where the stage cuts its ripple.
        .handMayLeaveTheStage = {"tap"},
        .keptOnAMiss = {"Dbaby.alone", "Dbaby.pair2", "Dbaby.pair3", "Dbaby.pair2_partner",
                        "Dbaby.pair3_partner", "Dbaby.sticks", "Dbaby.sticks_partner", "Dbaby.sticks_right",
                        "Dbaby.sticks_right_partner", "Djas.alone", "Djas.sticks", "Dliam.pair2",
                        "Dliam.pair3", "Dliam.pair2_partner", "Dliam.pair3_partner", "Dliam.sticks",
                        "Dliam.sticks_partner", "hitFirstAid1", "lotion"},
        // Either pair of children may go to either wood; the stick close-up's pile, where Jas is put down,
        // lies over the left one.
        .withinOtherPlaces = {"hitStick2", "hitStick3", "j_jas1_drop"}}));

/// Plays on until the hand points at what that request wants.
void walkTo(TestGame& game, const std::string& request) {
    // The request alone is not enough: the hand must have left its rest, and the walker must not
    // be carrying anything, or the test would take over in the middle of a move.
    game.walkUntil(kLevel, [&] {
        return game.step() && game.scene().nextAction == request && !game.scene()["hand"].isAt("rest") &&
               !game.scene().carry.holding();
    });
}

// Ticks through whatever follows a drop or a miss. Taps made before the scene takes them again
// would not count.
void waitForTaps(TestGame& game) {
    game.tickUntil([&] { return game.scene().takesTaps(); });
}

/// Picks the thing where a tap reaches it, for the pile is close.
void pick(TestGame& game, const std::string& thing) {
    // A fixed point such as the centre may lie under a neighbour, so a point is asked for at which
    // a tap reaches this very clip.
    const std::optional<Point> at = game.pointOn(game.scene()[kView + thing]);
    ASSERT_TRUE(at) << thing;
    game.tap(*at);
}

/// How much larger than its own drawing a clip shows on the stage.
float sizeOf(const Clip& clip) {
    // The determinant is the factor by which areas grow, and its root the factor for lengths: a
    // clip drawn twice as wide and high has 4 and gives 2. Turning does not change it, and abs
    // takes away the minus sign of a mirrored clip.
    const Transform toStage = clip.toStage();
    return std::sqrt(std::abs(toStage.a * toStage.d - toStage.b * toStage.c));
}

void handMirel(TestGame& game, const std::string& thing) {
    pick(game, thing);
    // A failed ASSERT leaves only the function it stands in, so a failure in pick still comes back
    // here. This check then keeps the test from dropping nothing.
    ASSERT_TRUE(game.scene().carry.holding()) << thing;
    game.dropOn(kView + "baby11");
    waitForTaps(game);
}

TEST(Level5, TheKitFliesBackUntilTheTeacherAsksAndHerOwnStaysInTheHand) {
    TestGame game;
    game.enter(kLevel);
    game.tick(10);
    // The teacher has not asked yet, so the kit must be back in its place and no coins earned.
    game.tapOn("firstAid");
    game.dropOn("teacher1");
    waitForTaps(game);
    EXPECT_TRUE(game.scene()["firstAid"].visible);
    EXPECT_EQ(game.coinsShown(), TestStore::kCoins);

    walkTo(game, "t_DfirstAid1");
    // Once she asks, it is her own kit, another clip, that is taken, and 20 frames after a miss it
    // is still in the hand.
    game.tapOn("hitFirstAid1");
    game.tap(kTreetops);
    game.tick(20);
    EXPECT_EQ(game.scene().carry.item(), "hitFirstAid1");
}

TEST(Level5, TheCloseUpBorrowsCoinsAndClockAndTheKneeGetsBetterStepByStep) {
    TestGame game;
    walkTo(game, "h_Dlotion");
    EXPECT_EQ(game.coinsShown(), TestStore::kCoins + 60);
    int seconds = game.scene().clock.levelTime;
    EXPECT_GT(seconds, 0);

    // Mirel is seen at work on each, also on those put on without a wait.
    const std::set<std::string> acts{"pour", "dab", "put_on", "wrap", "peel"};
    std::vector<std::string> knee;
    std::vector<std::string> mirel;
    std::string was;
    game.walkUntil(kLevel, [&] {
        if (game.level() != kFirstAid) return true;
        // Read anew while the close-up lasts, so that after it this holds its last time. The
        // level's clock must not have fallen behind that.
        seconds = game.scene().clock.levelTime;
        const std::string& picture = game.scene()["leg"].currentLabel();
        // Only a change is added, so the list shows the order of the pictures and not how long
        // each stood.
        if (knee.empty() || knee.back() != picture) knee.push_back(picture);
        const std::string& doing = game.scene()["baby"].currentLabel();
        // The exchange stores the new label before the act is looked up, so labels that are no act
        // are remembered too. That is why dab can be listed twice running: another label came
        // between.
        if (doing != std::exchange(was, doing) && acts.contains(doing)) mirel.push_back(doing);
        return false;
    });
    EXPECT_THAT(knee, ElementsAre("wound", "clean", "cream", "cotton", "bandage", "Rbandage",
                                  "bandage_disappear", "empty"));
    EXPECT_THAT(mirel, ElementsAre("pour", "dab", "dab", "put_on", "put_on", "wrap", "peel"));
    EXPECT_GE(game.scene().clock.levelTime, seconds);
    // The coins of the close-up are in the store by now, but the act is not yet marked as done.
    EXPECT_EQ(game.stored()["coins"], TestStore::kCoins + 200);
    EXPECT_EQ(game.stored()["L5A1"], false);
}

TEST(Level5, WhatTheCloseUpsHandTapsGlows) {
    TestGame game;
    walkTo(game, "h_Dlotion");
    const std::vector<std::string> drawn{"lotion",  "cotton",   "cream", "cotton1",
                                         "bandage", "Rbandage", "leg"};
    std::set<std::string> unlit;
    game.walkUntil(kLevel, [&] {
        if (game.level() != kFirstAid) return true;
        PlayStep& scene = game.scene();
        // One lit thing is enough, but it must be visible: a glow on a hidden clip does not help
        // the player.
        const bool glows = std::ranges::any_of(drawn, [&](const std::string& thing) {
            return scene[thing].visible && scene[thing].glow.a != 0;
        });
        if (scene["hand"].isAt("tap") && !scene.carry.holding() && !glows) unlit.insert(scene.nextAction);
        return false;
    });
    EXPECT_THAT(unlit, testing::IsEmpty());
}

TEST(Level5, TheCloseUpsHandLiesOneWayWhileItTapsOneThing) {
    TestGame game;
    walkTo(game, "h_Dlotion");
    // For each request, the different ways in which the hand lay while tapping. A hand that turned
    // or flipped halfway would leave two entries under one request.
    std::map<std::string, std::set<std::tuple<float, float, float>>> bearings;
    game.walkUntil(kLevel, [&] {
        if (game.level() != kFirstAid) return true;
        const Clip& hand = game.scene()["hand"];
        if (hand.isAt("tap") && !game.scene().carry.holding())
            bearings[game.scene().nextAction].insert({hand.scaleX, hand.scaleY, hand.rotation});
        return false;
    });
    // The count also keeps the loop below from passing over an empty map.
    EXPECT_EQ(bearings.size(), 7U);
    for (const auto& [request, ways] : bearings) EXPECT_EQ(ways.size(), 1U) << request;
}

TEST(Level5, OnlyTheAskedTreatmentIsPickedAndAMissUpsetsMirel) {
    TestGame game;
    walkTo(game, "h_Dlotion");
    game.tapOn("lotion");
    game.tap(kTreetops);
    game.tick(20);
    EXPECT_EQ(game.scene().carry.item(), "lotion");

    walkTo(game, "h_Dcotton");
    // Cotton is asked for, so the cream must not come up into the hand at all, unlike the cotton,
    // which is picked and then missed.
    game.tapOn("cream");
    EXPECT_FALSE(game.scene().carry.holding());
    game.tapOn("cotton");
    game.tap(kTreetops);
    waitForTaps(game);
    EXPECT_TRUE(game.scene()["baby"].isAt("tense"));
    EXPECT_TRUE(game.scene()["cotton"].visible);
    // It comes back still soaked, so the miss does not undo the step before.
    EXPECT_TRUE(game.scene()["cotton"].isAt("soaked"));
}

TEST(Level5, QuittingInOrJustAfterTheCloseUpLeavesAStoreThatPlaysOn) {
    for (const char* request : {"h_Dcream", "t_jas"}) {
        // The first game is left where it stands, and the second starts from just what the first
        // has stored by then. The first request lies inside the close-up, the second after it.
        TestGame before;
        walkTo(before, request);
        TestGame game(2, before.stored());
        EXPECT_TRUE(Walk(game, kLevel).run()) << request;
        // The actions made before quitting still count: the total is that of a walk without a
        // break.
        EXPECT_EQ(game.actions(), 26);
    }
}

TEST(Level5, TheSecondPairCannotTakeTheFirstPairsWoodArea) {
    TestGame game(1, kFirewoodPaid);
    walkTo(game, "select_stick_area");
    game.tapOn("jack1");
    game.dropOn("hitStick2");
    // The boys have their place now, so tapping one of them there must not pick the pair up again.
    game.tapOn("liam2");
    EXPECT_FALSE(game.scene().carry.holding());

    game.tapOn("jas1");
    EXPECT_FALSE(game.scene()["stick2"].visible);
    // The girls stay in the hand over the taken area, and the drop on the free one comes after it
    // without picking them up anew.
    game.dropOn("hitStick2");
    EXPECT_TRUE(game.scene().carry.uses("Dbaby"));
    game.dropOn("hitStick3");
    walkTo(game, "t_liam2");
    EXPECT_TRUE(game.scene()["liam4"].visible);
}

/// Taps one of a pair, and expects the pair in the hand where they stood, neither having jumped a place.
void expectTakenWithoutAJump(TestGame& game, const std::string& tapped, const std::string& partner,
                             const std::string& carrier) {
    // The middle of the box round both children, taken before the tap, since the tap puts the
    // carrier in their place.
    const float standing = game.scene()[tapped].bounds().united(game.scene()[partner].bounds()).centre().x;
    game.tapOn(tapped);
    ASSERT_TRUE(game.scene().carry.uses(carrier)) << tapped;
    EXPECT_NEAR(game.scene()[carrier].bounds().centre().x, standing, 30) << tapped;
}

/// The name of that child's clip that shows, of those numbered so.
std::string shown(TestGame& game, const std::string& who, std::initializer_list<int> numbers) {
    // The first number that shows wins. When none does, the bare name comes back.
    for (const int number : numbers) {
        const std::string name = who + std::to_string(number);
        if (game.scene()[name].isShowing()) return name;
    }
    return who;
}

TEST(Level5, APairLeavesItsPlacesWithoutAJumpWhicheverChildIsTapped) {
    struct Case {
        std::string tapped, partner, carrier;
    };
    for (const Case& pair : {Case{"baby1", "jas1", "Dbaby"}, Case{"jas1", "baby1", "Dbaby"},
                             Case{"liam1", "jack1", "Dliam"}, Case{"jack1", "liam1", "Dliam"}}) {
        TestGame game(1, kFirewoodPaid);
        walkTo(game, "select_stick_area");
        expectTakenWithoutAJump(game, pair.tapped, pair.partner, pair.carrier);
    }
    // With their armfuls, on the way back to camp from either wood: seed 1 sends them to the right one.
    for (const auto& [seed, request] : {std::pair{1, "h_baby31"}, std::pair{2, "h_baby3"}}) {
        // Either child may be the one tapped, and the carrier is the same for both, so the second
        // run only swaps the two names.
        for (const bool byPartner : {false, true}) {
            TestGame game(seed, kFirewoodPaid);
            walkTo(game, request);
            const std::string mirel = shown(game, "baby", {4, 5}), jas = shown(game, "jas", {4, 5});
            expectTakenWithoutAJump(game, byPartner ? jas : mirel, byPartner ? mirel : jas, "Dbaby");
        }
    }
}

TEST(Level5, AMissedThingFliesBackToItsHomeInEachWoodArea) {
    // The numbers are those of the wood areas, 2 or 3, and the pile lies differently in each: s1
    // is at (110, 356) with the girls at area 2 and at (121, 353) with them at 3.
    const struct {
        int mirels;
        int boys;
        std::string thing;
        Point home;
    } cases[]{{2, 3, "s1", {110, 356}}, {3, 2, "s1", {121, 353}}, {2, 3, "p2", {305, 417}},
              {3, 2, "p2", {280, 419}}, {2, 3, "l2", {483, 396}}, {3, 2, "l3", {399, 441}}};
    for (const auto& [mirels, boys, thing, home] : cases) {
        SCOPED_TRACE(std::to_string(mirels) + thing);
        TestGame game(1, kFirewoodPaid);
        walkTo(game, "select_stick_area");
        game.tapOn("jas1");
        game.dropOn("hitStick" + std::to_string(mirels));
        game.tapOn("jack1");
        game.dropOn("hitStick" + std::to_string(boys));
        walkTo(game, "h_Dstick");
        // This is the clip in the pile, not the one in the hand, so it can be compared with the
        // carried one and looked at again after the flight.
        const Clip& picked = game.scene()[kView + "bg.stick." + thing];
        pick(game, "bg.stick." + thing);
        ASSERT_TRUE(game.scene().carry.holding());
        // It is held as large as it lay, p2 lying smaller than the carrier's leaves, and facing the way it
        // lay, l2 and l3 being turned round; and never upside down.
        const Transform held = game.scene().carry.dragObject()->toStage();
        const Transform lay = picked.toStage();
        EXPECT_NEAR(sizeOf(*game.scene().carry.dragObject()), sizeOf(picked), 0.01);
        EXPECT_EQ(held.a < 0, lay.a < 0);
        EXPECT_GT(held.d, 0);
        game.tap(kTreetops);
        EXPECT_TRUE(game.scene().carry.flying());
        game.tickUntil([&] { return !game.scene().carry.holding(); });
        // The flight ends where the thing lies.
        EXPECT_TRUE(picked.visible);
        // Maps the clip's own origin to the stage, so the homes in the table are places of origins
        // and not of centres.
        const Point landed = picked.toStage()(Point{});
        EXPECT_NEAR(landed.x, home.x, 0.01);
        EXPECT_NEAR(landed.y, home.y, 0.01);
    }
}

/// The bubble that stands open for the request does not lie on the head of that other child.
void expectBubbleClearOf(TestGame& game, const std::string& request, const std::string& bubble,
                         const std::string& other) {
    SCOPED_TRACE(request);
    walkTo(game, request);
    const Bubble* shown = game.scene().bubbleAt(bubble);
    ASSERT_TRUE(shown);
    const std::optional<Rect> room = shown->room();
    ASSERT_TRUE(room);
    const Rect drawn = game.scene()[other].bounds();
    // The top 40 of the child's box stands for the head: one drawn from y 200 down has it from 200
    // to 240. Boxes that only touch give no width or no height, and pass.
    const Rect head = Rect{drawn.x, drawn.y, drawn.w, 40}.intersected(*room);
    EXPECT_FALSE(head.w > 0 && head.h > 0) << other;
}

TEST(Level5, NoChildsBubbleLiesOnTheHeadOfTheFriendBesideHer) {
    TestGame camp;
    expectBubbleClearOf(camp, "h_firstAid", "hintH", "jack0");
    for (const int girls : {2, 3}) {
        SCOPED_TRACE(girls);
        TestGame game(1, kFirewoodPaid);
        walkTo(game, "select_stick_area");
        game.tapOn("jas1");
        game.dropOn("hitStick" + std::to_string(girls));
        game.tapOn("jack1");
        // The areas are 2 and 3, so 5 less the girls' one is the one left for the boys.
        game.dropOn("hitStick" + std::to_string(5 - girls));
        expectBubbleClearOf(game, "h_baby1", "hintH", kView + "jas");
        expectBubbleClearOf(game, "j_jas1", "hintJ", kView + "baby11");
        expectBubbleClearOf(game, "h_Dstick", "hintH", kView + "jas11");
        // Back in the clearing with their wood, beside each other at the wood area.
        expectBubbleClearOf(game, girls == 2 ? "h_baby3" : "h_baby31", "hintH",
                            "jas" + std::to_string(girls + 2));
    }
}

TEST(Level5, TheSeventhStickFinishesTheBundleWithOrWithoutDecoysLeft) {
    using Things = std::vector<std::string>;
    for (const Things& decoys : {Things{}, Things{"l1", "l2", "l3", "l4", "p1", "p2"}}) {
        TestGame game(3, kFirewoodPaid);
        walkTo(game, "h_Dstick");
        const int coins = *game.coinsShown();
        for (const std::string& decoy : decoys) handMirel(game, "bg.stick." + decoy);
        EXPECT_EQ(game.coinsShown(), coins);
        for (int stick = 1; stick < 7; ++stick) handMirel(game, "bg.stick.s" + std::to_string(stick));

        // With six sticks in it the bundle can be picked up but is not accepted; the seventh must
        // finish it even after this try.
        handMirel(game, "sticks");
        EXPECT_TRUE(game.scene()[kView + "sticks"].visible) << "an unfinished bundle flies back";
        handMirel(game, "bg.stick.s7");
        EXPECT_TRUE(game.scene()[kView + "sticks"].isAt("stick_done"));
        EXPECT_EQ(game.scene().nextAction, "h_Dsticks");
        // Seven sticks bring 140, on average 20 each. The decoys and the refused bundle must add
        // nothing to it.
        EXPECT_EQ(game.coinsShown(), coins + 140);
    }
}

TEST(Level5, WhoeverWaitsGrowsImpatientWithoutLosingWhatSheHolds) {
    for (const auto& [request, who, pose] : {std::tuple{"t_DfirstAid1", "teacher1", "tense_firstAid"},
                                             {"h_firstAid", "baby0", "sob_firstAid"},
                                             {"h_Dlotion", "baby", "sob"},
                                             {"j_jas1", "stick_zoom.s1.jas", "sob"}}) {
        TestGame game;
        walkTo(game, request);
        const Clip& character = game.scene()[who];
        // A character already in the pose would give 0 frames and fail. Where the pose's name ends
        // in firstAid, a plain tense or sob would not do, so the kit stays part of the picture.
        EXPECT_GT(game.tickUntil([&, pose = pose] { return character.isAt(pose); }, 160), 45) << request;
    }
}

TEST(Level5, AWaitingCharactersFirstMoodComesOnItsFrame) {
    // In the camp and the wood Mirel waits 55 frames and the others 50; in the first-aid close-up she
    // waits 50.
    for (const auto& [request, bubble, who, mood, frames] :
         {std::tuple{"h_baby1", "hintH", "stick_zoom.s1.baby", "watch", 56},
          {"j_jas1", "hintJ", "stick_zoom.s1.jas", "watch", 51},
          {"t_DfirstAid1", "hintT", "teacher1", "tense_firstAid", 51},
          {"h_Dlotion", "hintH", "baby", "watch", 51}}) {
        TestGame game;
        EXPECT_EQ(framesToMood(game, kLevel, request, bubble, who, mood), frames) << request;
    }
}

TEST(Level5, ActsThatFitNoEntryStartTheLevelAfresh) {
    // The second act is done but the first is not, though it is paid for. No point of the level
    // fits that, so it begins with the teacher's greeting.
    TestGame game(1, {{"L5A2", true}, {"L5A1Redeem", true}});
    game.enter(kLevel);
    game.tick(10);
    EXPECT_TRUE(game.scene()["teacher1"].isAt("hi_friends"));
}

}  // namespace
}  // namespace pinewood
