/*
 * Plays level 1 by taps, drops and ticks, and checks the scene, the store and the sounds at chosen
 * moments. Most tests choose by seed which act comes first, let the walker play to a named label,
 * and then take over by hand. Some give the level back to a new Walk afterwards, whose run must
 * succeed, to show that what they did left the level playable. Frame counts are exact, so an added
 * tick or a tap in another place changes the results.
 */
#include <gmock/gmock.h>

#include <optional>

#include "levels/level1/outfit.h"
#include "platform/sequences.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using testing::Contains;
using testing::Not;

// These are seeds for the test game, not act numbers. With 1 the first act is L1A1 and its list is
// the clip list1; with 2 it is L1A2 with list2.
constexpr std::uint32_t kPacksFirst = 1;
constexpr std::uint32_t kDressesFirst = 2;
// Nothing takes a held thing here, so a tap at this point sends it flying back.
constexpr Point kBareFloor{200, 470};

// The 13 actions stand again as the end of the walk in the last test below, so the two numbers
// change together.
INSTANTIATE_TEST_SUITE_P(
    Level1, EveryLevel,
    testing::Values(LevelFacts{
        .level = 1,
        .fewestActions = 13,
        .prices = 100,
        // The dresses hang at their fixed homes, 21 and 23 apart, the first 31 from the outfit.
        .cramped = {"camping+dress1", "dress1", "dress1+dress2", "dress2", "dress2+dress3", "dress3"}}));

// The walker plays until the clip stands at the label. step() is asked first, so the scene is not
// looked at while there is no step.
void walkTo(TestGame& game, const std::string& clip, const std::string& label) {
    game.walkUntil(1, [&] { return game.step() && game.scene()[clip].isAt(label); });
}

TEST(Outfit, EndsTheSameInEveryOrder) {
    // The names must start out sorted, for next_permutation stops after the last order and does
    // not go back for earlier ones. From here it gives all 24; starting with cap in front would
    // skip the 6 that begin with camping.
    std::array<std::string, 4> items{"camping", "cap", "icard", "shoe"};
    do {
        Outfit outfit;
        for (const std::string& item : items) outfit.putOn(item);
        EXPECT_EQ(outfit, Outfit::dressed()) << testing::PrintToString(items);
    } while (std::next_permutation(items.begin(), items.end()));
}

TEST(Level1, TheFirstActIsSavedBeforeItsPanelAndPaidForOnTheCard) {
    // The packing earns 140 and the dressing 100, so the coins tell which act was played as well
    // as that it was saved.
    for (const auto& [seed, act, earned] :
         {std::tuple{kPacksFirst, "L1A1", 140}, {kDressesFirst, "L1A2", 100}}) {
        TestGame game(seed);
        // By this label the act, its coins and its star must already be in the store; the payment
        // is looked at only further on.
        walkTo(game, "taskUp", "taskupStop2");
        EXPECT_EQ(game.stored()[act], true);
        EXPECT_EQ(game.stored()["coins"], TestStore::kCoins + earned);
        EXPECT_EQ(game.stored()["starArray"][1], 1);

        game.walkUntil(1, [&] { return game.scene()["baby1"].currentLabel().starts_with("help_"); });
        EXPECT_EQ(game.stored()[std::string(act) + "Redeem"], true);
        // The card's price of 100 comes off what was earned: after the packing 40 more than at the
        // start are shown, after the dressing just the starting coins.
        EXPECT_EQ(game.coinsShown(), TestStore::kCoins + earned - 100);
        EXPECT_EQ(game.scene().clock.levelTime, 0);
    }
}

TEST(Level1, ADecoyDressFliesBackAndNothingElseAnswersMeanwhile) {
    TestGame game(kDressesFirst);
    walkTo(game, "list2", "stop2");
    const auto coins = game.coinsShown();
    game.tapOn("dress3");
    game.dropOn("baby1");
    // Both taps fall while the dress is on its way back. The cap must not take its place in the
    // hand, and the pause button must not leave the game.
    game.tapOn("cap");
    game.tapOn("btnPause");
    EXPECT_EQ(game.scene().carry.item(), "dress3");
    EXPECT_EQ(game.moduleState(), "game");

    // tickUntil gives the number of frames it ticked, so this fixes the length of the flight as
    // well as its end.
    EXPECT_EQ(game.tickUntil([&] { return !game.scene().carry.holding(); }), 5);
    EXPECT_TRUE(game.scene()["cupboard.dress3"].visible);
    EXPECT_EQ(game.coinsShown(), coins);
}

TEST(Level1, TheBagOpensThePocketOfWhatIsHeldAndShutsItWhenFull) {
    struct Case {
        const char* item;
        const char* whileHeld;
        bool zips;
        const char* afterwards;
    };
    // One game serves all the cases, so their order matters: each starts with the bag as the one
    // before left it. The torch zips the main part open and leaves it so, which is why the bottle,
    // the compass and the kit make no zip.
    TestGame game(kPacksFirst);
    walkTo(game, "list1", "stop2");
    game.tapOn("cupboard");
    for (const Case& c : {Case{"tiffin", "pocket", true, "shut"},
                          {"torch", "main", true, "main"},
                          {"bottle", "main", false, "main"},
                          {"compass", "main", false, "main"},
                          {"firstAid", "main", false, "shut"}}) {
        SCOPED_TRACE(c.item);
        // This drops the sounds heard so far, so that the count below holds only the zip of this
        // tap.
        game.heardIds();
        game.tapOn(c.item);
        EXPECT_EQ(game.scene()["bag2"].currentLabel(), c.whileHeld);
        EXPECT_EQ(seq::count(game.heardIds(), "SOUND_ZIP"), c.zips ? 1 : 0);
        game.dropOn("bag2");
        EXPECT_EQ(game.scene()["bag2"].currentLabel(), c.afterwards);
    }
    EXPECT_FALSE(game.scene()["list2"].visible) << "the wardrobe started the other act";
}

TEST(Level1, AfterAWrongDropTheHandShowsAThingStillOnTheList) {
    struct Case {
        std::uint32_t seed;
        const char* list;
        const char* taken;
        std::vector<std::string> wanted;
    };
    for (const Case& c :
         {Case{kPacksFirst,
               "list1",
               "torch",
               {"torch", "compass", "bottle", "tiffin", "cupboard.sBag", "cupboard.firstAid"}},
          Case{kDressesFirst,
               "list2",
               "cap",
               {"cupboard.icard", "cupboard.cap", "cupboard.camping", "shoe"}}}) {
        SCOPED_TRACE(c.taken);
        TestGame game(c.seed);
        walkTo(game, c.list, "stop2");
        if (!game.scene()["cupboard"].isAt("open")) game.tapOn("cupboard");
        game.tapOn(c.taken);
        ASSERT_TRUE(game.scene().carry.holding());
        game.tap(kBareFloor);
        game.tickUntil([&] { return !game.scene().carry.holding(); }, 100);
        // The hand is read one frame after the thing has landed, not on the frame of the landing
        // itself.
        game.tick();
        const Clip& hand = game.scene()["hand"];
        ASSERT_TRUE(hand.isShowing());
        EXPECT_EQ(pointingHands(game.stage()), 1U);
        // Any one of the wanted things will do, as long as it shows and the hand lies over it. The
        // path is looked up with find, so one that leads nowhere counts as no match.
        EXPECT_TRUE(seq::anyOf(c.wanted, [&](const std::string& path) {
            const Clip* thing = game.scene().find(path);
            return thing && thing->isShowing() && hand.overlaps(*thing);
        }));
    }
}

/// Dressed, Mirel asks for help with her bag, and a moment later the packing is offered. A thing taken from
/// the room meanwhile, held or on its way back, has no place in the bag: the hand shows the way to the acts.
TEST(Level1, AThingTakenBeforeThePackingIsOfferedIsShownNoPlace) {
    // The offer comes 20 frames after her line, and a flight back takes 5: put down after 17, the compass is
    // still on its way when the offer comes.
    constexpr int kFramesBeforePuttingDown = 17;
    for (const bool putDown : {false, true}) {
        SCOPED_TRACE(putDown ? "on its way back" : "held");
        TestGame game(kDressesFirst);
        walkTo(game, "baby1", "help_pack_my_bag");
        game.tapOn("compass");
        game.tickUntil([&] { return game.scene().delays.pending("offer"); });
        if (putDown) {
            game.tick(kFramesBeforePuttingDown);
            game.tap(kBareFloor);
        }
        const Clip& hand = game.scene()["hand"];
        game.tickUntil([&] { return !hand.isAt("rest"); });
        // These two make sure that the case is the one meant: the compass still with the player,
        // and in flight only when it was put down. Otherwise the label below would prove nothing.
        ASSERT_EQ(game.scene().carry.item(), "compass");
        ASSERT_EQ(game.scene().carry.flying(), putDown);
        EXPECT_TRUE(hand.currentLabel().starts_with("startAct")) << hand.currentLabel();

        if (!putDown) game.tap(kBareFloor);
        game.tickUntil([&] { return !game.scene().carry.holding(); });
        game.tick();
        EXPECT_TRUE(hand.currentLabel().starts_with("startAct")) << hand.currentLabel();
        EXPECT_TRUE(Walk(game, 1).run());
    }
}

TEST(Level1, MirelGrowsImpatientForHerBag) {
    TestGame game;
    walkTo(game, "hintH", "canAct");
    // Each call counts from where the last one stopped, so the numbers below are gaps: the moods
    // come 51, 101, 151 and 201 frames after the start.
    const auto framesUntil = [&](const char* pose) {
        return game.tickUntil([&] { return game.scene()["baby1"].isAt(pose); });
    };
    EXPECT_EQ(framesUntil("watch"), 51);
    EXPECT_EQ(framesUntil("tense"), 50);
    EXPECT_EQ(framesUntil("sob"), 50);
    EXPECT_EQ(framesUntil("tense"), 50);
    EXPECT_FALSE(game.scene().sounds().isPlaying(SoundId{5})) << "she sobs on";

    game.tapOn("bag2");
    game.tap(kBareFloor);
    // She had gone back to tense; the wrong drop makes her sob with no further wait.
    EXPECT_TRUE(game.scene()["baby1"].isAt("sob"));
}

TEST(Level1, ALineThatEndsWhileTheListLeavesHoldsNothingUp) {
    // Twenty games, each giving the last thing one frame later than the one before, so that the
    // end of her line falls at different points of the list's leaving.
    for (int framesBeforeLastItem = 0; framesBeforeLastItem < 20; ++framesBeforeLastItem) {
        TestGame game(kPacksFirst);
        game.walkUntil(1, [&] { return game.actions() == 6; });
        game.tick(framesBeforeLastItem);
        if (game.scene()["cupboard"].isAt("shut")) game.tapOn("cupboard");
        // Which thing is left depends on the walk, so each of the six is tried and only one that
        // can be tapped is taken.
        for (const char* item : {"torch", "compass", "bottle", "tiffin", "sBag", "firstAid"}) {
            if (game.target(item)) game.tapOn(item);
        }
        game.dropOn("bag2");
        // Without this seventh action the Walk below would simply pack the last thing itself, and
        // the case would not be tested.
        ASSERT_EQ(game.actions(), 7);
        EXPECT_TRUE(Walk(game, 1).run());
    }
}

TEST(Level1, ALineThatIsCutShortDoesNotSilenceTheNext) {
    // With the packing done and paid for in the store, the walk goes to the dressing list even
    // though this seed packs first.
    TestGame game(1, {{"L1A1", true}, {"L1A1Redeem", true}});
    walkTo(game, "list2", "stop2");
    for (const char* item : {"cap", "icard", "shoe"}) {
        game.heardIds();
        game.tapOn(item);
        game.dropOn("baby1");
        // The waits are short, so the next thing is given soon after the last. The item is a char
        // pointer, and the std::string makes this compare the text rather than addresses.
        game.tick(item == std::string("icard") ? 11 : 3);
        EXPECT_THAT(game.heardIds(), Contains(testing::AnyOf("SOUND_THANX", "SOUND_U_R_SO_NICE"))) << item;
    }
}

TEST(Level1, TheOpenPadKeepsTapsFromTheSceneAndCostsNothing) {
    TestGame game(kPacksFirst);
    walkTo(game, "hand", "startAct");
    // The bag's place is taken before the pad opens, so the very same point can be tapped under
    // the pad and again once it has closed. That the second tap picks the bag up shows that the
    // first was held back by the pad.
    const Point bag = game.target("bag1")->at;
    game.tapOn("writingPad");
    game.tick(6);
    game.heardIds();
    game.tap(bag);
    EXPECT_THAT(game.heardIds(), Not(Contains("SOUND_CLICK")));
    EXPECT_FALSE(game.target("BtnRedeem"));

    game.tapOn("padClose");
    game.tick(5);
    game.tap(bag);
    EXPECT_EQ(game.scene().carry.item(), "bag1");
    EXPECT_EQ(game.coinsShown(), TestStore::kCoins);
}

}  // namespace
}  // namespace pinewood

namespace pinewood {
namespace {

TEST(Level1, WhatTheHandTapsToBeginAnActShines) {
    // A clip without shine has the default colour as its glow.
    const auto shines = [](TestGame& game, const char* clip) { return game.scene()[clip].glow != Colour{}; };
    TestGame game(kPacksFirst);
    game.walkUntil(1, [&] { return game.step() && game.scene()["hand"].isAt("startAct"); });
    game.tick();
    EXPECT_TRUE(shines(game, "cupboard"));
    EXPECT_TRUE(shines(game, "bag1"));
    game.walkUntil(1, [&] { return game.step() && game.scene()["hand"].isAt("startAct2"); });
    game.tick();
    EXPECT_TRUE(shines(game, "cupboard"));
    game.tapOn("cupboard");
    game.tick();
    EXPECT_FALSE(shines(game, "cupboard"));
}

TEST(Level1, TheHandThatOffersTheBagRestsOnItAndOffTheLunchBox) {
    for (const auto& [order, label] : {std::pair{kPacksFirst, "startAct"}, {kDressesFirst, "startAct1"}}) {
        SCOPED_TRACE(label);
        TestGame game(order);
        game.walkUntil(1, [&, label = label] { return game.step() && game.scene()["hand"].isAt(label); });
        // Between its taps the hand shows alone, without its ripple, and its box is at its smallest; while it
        // offers the bag, it is nearer the bag than the cupboard.
        const auto distance = [](Point from, Point to) { return std::hypot(to.x - from.x, to.y - from.y); };
        const Point bag = game.scene()["bag1"].bounds().centre();
        const Point cupboard = game.scene()["cupboard"].bounds().centre();
        // Stays empty until a frame finds the hand nearer the bag, so a hand that never offers the
        // bag fails at the assertion instead of passing unseen.
        std::optional<Rect> atRest;
        for (int frame = 0; frame < 26; ++frame) {
            game.tick();
            const Rect box = game.scene()["hand"].bounds();
            if (distance(box.centre(), bag) < distance(box.centre(), cupboard) &&
                (!atRest || box.w * box.h < atRest->w * atRest->h))
                atRest = box;
        }
        ASSERT_TRUE(atRest);
        EXPECT_FALSE(atRest->intersected(game.scene()["bag1"].bounds()).empty());
        EXPECT_TRUE(atRest->intersected(game.scene()["tiffin"].bounds()).empty());
    }
}

TEST(Level1, TheHandKeepsToTheStageAndOffMirelsFaceInEitherOrder) {
    for (const std::uint32_t order : {kPacksFirst, kDressesFirst}) {
        TestGame game(order);
        std::set<std::string> astray;
        int frames = 0;
        // The condition also does the watching: it notes the label of a hand that strays and ends
        // the walk only after the last action, so one run gathers every bad label.
        game.walkUntil(1, [&] {
            const Clip* hand = game.step() ? game.scene().find("hand") : nullptr;
            if (hand && hand->isShowing()) {
                const Rect box = hand->bounds();
                const Rect face = game.scene()["baby1"].heads().front();
                // The middle half of the face each way: a face of 40 by 60 at (100, 80) gives 20
                // by 30 at (110, 95). The hand may brush the rim of the face but not this part.
                const Rect middle{face.x + face.w / 4, face.y + face.h / 4, face.w / 2, face.h / 2};
                if (box.x < 0 || box.y < 0 || box.right() > kStageRect.w || box.bottom() > kStageRect.h ||
                    !box.intersected(middle).empty())
                    astray.insert(hand->currentLabel());
                ++frames;
            }
            return game.actions() == 13;
        });
        // A hand that hardly showed would leave the set empty too, so enough frames must have been
        // looked at.
        EXPECT_GT(frames, 100);
        EXPECT_THAT(astray, testing::IsEmpty()) << "order " << order;
    }
}

}  // namespace
}  // namespace pinewood
