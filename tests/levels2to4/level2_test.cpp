/*
 * Plays level 2 in a headless game and checks its litter, hands, bubbles, reminders and sounds.
 * Most tests store the acts before the one they need, walk or enter the level until a condition
 * holds, then tap, drop or tick and look at the clips. Conditions test step() before they use
 * scene(), since they are also asked while no play step is there. Many checks count frames, so an
 * extra tick or a changed order of input shifts the numbers they expect.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "levels/levels2to4/idle_glow.h"
#include "platform/sequences.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

// Runs the shared EveryLevel tests with the facts of this level. Designated initialisers must keep
// the order in which LevelFacts declares its members.
INSTANTIATE_TEST_SUITE_P(Level2, EveryLevel,
                         testing::Values(LevelFacts{
                             .level = 2,
                             .fewestActions = 51,
                             .prices = 540,
                             .mayOverlap = {"SOUND_THANX", "SOUND_THANXJAS", "SOUND_THANXLIAM",
                                            "SOUND_THANXJACK"},
                             // The hand that taps comes close to an edge, where the stage cuts its ripple.
                             .handMayLeaveTheStage = {"tap"},
                             .keptOnAMiss = {"Dbaby.group", "Dliam.broom"}}));

/// A store on which that act comes next, and is paid for.
nlohmann::json before(int act) {
    // before(3) sets L2A1, L2A1Redeem, L2A2 and L2A2Redeem; before(1) gives an empty object.
    nlohmann::json flags = nlohmann::json::object();
    for (int done = 1; done < act; ++done)
        flags["L2A" + std::to_string(done)] = flags["L2A" + std::to_string(done) + "Redeem"] = true;
    return flags;
}

TEST(Level2, LitterIsTakenOnlyInItsOwnAct) {
    TestGame game;
    // Waiting until the scene is no longer busy makes sure that it is the act which refuses the
    // stone below, and not an action under way.
    game.walkUntil(2, [&] { return game.actions() == 7 && !game.scene().busy; });
    // Before their act the tufts lie about only to be seen: no tap finds them.
    EXPECT_TRUE(game.scene()["litter.g1"].isShowing());
    EXPECT_FALSE(game.target("g1"));
    // Unlike a tuft, a stone can be found before its act, but to tap it and drop it on its own
    // spot must count no action and leave it lying there.
    game.tapOn("stone1");
    game.dropOn("hitStone");
    game.tick(6);
    EXPECT_EQ(game.actions(), 7);
    EXPECT_TRUE(game.target("stone1"));
}

TEST(Level2, AStickDroppedBesideTheBinFliesBackAndTheHandShowsTheSticksAgain) {
    TestGame game(1, before(1));
    game.walkUntil(2, [&] { return game.step() && game.scene().delays.pending("idleGlow"); });
    PlayStep& scene = game.scene();
    const int actions = game.actions();
    game.tapOn("stick4");
    ASSERT_EQ(scene.carry.item(), "stick");
    // The drop misses the bin. The stick is held until it has flown back, so the checks wait for
    // that, and one more frame brings the hand out again.
    game.dropOn("baby1");
    game.tickUntil([&] { return !scene.carry.holding(); }, 100);
    game.tick();
    EXPECT_TRUE(scene["litter.stick4"].isShowing());
    EXPECT_EQ(game.actions(), actions);
    ASSERT_TRUE(scene["hand"].isShowing());
    EXPECT_TRUE(scene["hand"].overlaps(scene["litter.stick1"]));

    game.tapOn("stick4");
    // The same stick, now dropped where it belongs, counts one action and is gone once the scene
    // is idle, and then the next can be taken. item() names the kind, so stick4 and stick1 both
    // read "stick".
    game.dropOn("hitStick");
    EXPECT_EQ(game.actions(), actions + 1);
    game.tickUntil([&] { return !scene.busy; }, 100);
    EXPECT_FALSE(scene["litter.stick4"].isShowing());
    game.tapOn("stick1");
    EXPECT_EQ(scene.carry.item(), "stick");
}

TEST(Level2, WantedLitterIsNeverUnderOtherLitter) {
    for (const auto& [act, kind, count] : {std::tuple{1, "stick", 11}, {2, "stone", 10}, {3, "g", 11}}) {
        TestGame game(1, before(act));
        game.walkUntil(2, [&] { return game.step() && game.scene().delays.pending("idleGlow"); });
        for (int number = 1; number <= count; ++number) {
            // The inner parentheses are needed: "litter." + kind would add two char pointers,
            // which does not compile.
            const Clip& thing = game.scene()["litter." + (kind + std::to_string(number))];
            // Probes four points 30 units to the side of and above or below the centre, leaving
            // out those off the stage. The uppermost target there may be a neighbour of the same
            // kind, but not other litter.
            for (const Point off : {Point{-30, -30}, {30, -30}, {-30, 30}, {30, 30}}) {
                const Point at = thing.bounds().centre() + off;
                if (!kStageRect.contains(at)) continue;
                EXPECT_TRUE(game.stage().targetAt(at)->name.starts_with(kind)) << thing.name;
            }
        }
    }
}

TEST(Level2, LitterLiesApartFromOtherLitterAndFromEveryone) {
    // Under the children's feet three rows of litter share 6 or 7 units, but one of each two is a tuft, which
    // takes taps only in its own act: what can be taken in an act never shares a unit with anything.
    for (const int act : {1, 2, 3}) {
        SCOPED_TRACE(act);
        TestGame game(1, before(act));
        game.walkUntil(2, [&] { return game.step() && game.scene().delays.pending("idleGlow"); });
        std::vector<Target> targets = game.targets();
        // The scene is a target itself and lies beneath all the litter, so it would count as a
        // neighbour of every piece.
        std::erase_if(targets, [&](const Target& target) { return target.clip == &game.scene(); });
        std::set<std::string> crowded;
        for (const Target& piece : targets) {
            if (piece.clip->parent() != &game.scene()["litter"]) continue;
            for (const Target& other : targets) {
                const Rect shared = piece.clip->bounds().intersected(other.clip->bounds());
                // Both sides must be above 0, so pieces whose edges merely touch are not crowded.
                if (other.clip != piece.clip && shared.w > 0 && shared.h > 0)
                    crowded.insert(piece.clip->name + "+" + other.clip->name);
            }
        }
        EXPECT_THAT(crowded, testing::IsEmpty());
    }
}

TEST(Level2, TheLastHeapAndLiamsWayHomeComeInEitherOrder) {
    for (const bool liamFirst : {true, false}) {
        TestGame game(1, before(4));
        // The third heap is swept together but not yet taken away, and Liam still stands beside
        // it: the two last actions are both open.
        game.walkUntil(2, [&] { return game.step() && game.scene()["leaves3"].isAt("stop2"); });
        const auto carryLiamHome = [&] {
            game.tapOn("liam4");
            game.dropOn("hitLiam1");
        };
        if (liamFirst) carryLiamHome();
        game.tapOn("leaves3");
        game.dropOn("hitLeaves");
        if (!liamFirst) {
            // Long enough for a teacher who did not wait for Liam to have begun her praise.
            // Meanwhile the bubble must ask for him.
            game.tick(200);
            EXPECT_TRUE(game.scene()["teacher1"].isAt("normal"));
            EXPECT_TRUE(game.scene()["hintL.hint"].isAt("l_liam"));
            carryLiamHome();
        }
        // Whichever action came last, the praise must follow it within 40 frames.
        game.tickUntil([&] { return game.scene()["teacher1"].isAt("great_job"); }, 40);
    }
}

/// The clip lies within the stage, and the middle half of every face is clear of it.
void expectClearOfFaces(PlayStep& scene, const Clip& clip) {
    const Rect box = clip.bounds();
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= kStageRect.w && box.bottom() <= kStageRect.h)
        << clip.path();
    for (const Rect& head : scene.heads()) {
        // A quarter is cut off on each side: a head from 100 to 180 gives a face from 120 to 160,
        // so hair and chin may be covered.
        const Rect face{head.x + head.w / 4, head.y + head.h / 4, head.w / 2, head.h / 2};
        EXPECT_TRUE(box.intersected(face).empty()) << clip.path();
    }
}

// By the lower patches Liam's chin is near the stage's edge. The hand is weighed again at each reminder, as
// he sways, and however it then lies it keeps off his face.
TEST(Level2, TheHandAtLiamByTheLowerPatchesKeepsToTheStageAndOffHisFace) {
    for (const char* const patch : {"liam3", "liam4"}) {
        SCOPED_TRACE(patch);
        TestGame game(1, before(4));
        // Once Liam both shows and glows, the hand is pointing at him, and its first bearing can
        // be checked.
        game.walkUntil(2, [&] {
            const Clip* liam = game.step() ? game.scene().find(patch) : nullptr;
            return liam && liam->isShowing() && liam->glow.a != 0;
        });
        const Clip& hand = game.scene()["hand"];
        expectClearOfFaces(game.scene(), hand);
        // Holds the bearings already checked, beginning with the one just seen. insert() reports
        // whether a bearing is new, so each is checked once, and the test for "tap" comes first to
        // keep other gestures out of the set.
        std::set<std::tuple<float, float, float>> bearings{{hand.scaleX, hand.scaleY, hand.rotation}};
        for (int frame = 0; frame < 4 * IdleGlow::kPauseFrames; ++frame) {
            game.tick();
            if (hand.isAt("tap") && bearings.insert({hand.scaleX, hand.scaleY, hand.rotation}).second)
                expectClearOfFaces(game.scene(), hand);
        }
    }
}

TEST(Level2, TheSweepingHandsAtTheLowerPatchesKeepToTheStageAndOffLiamsFace) {
    for (const auto& [spot, arrowName, pile] :
         {std::tuple{"hitClean3", "arr2", "leaves2"}, {"hitClean4", "arr3", "leaves3"}}) {
        SCOPED_TRACE(arrowName);
        TestGame game(1, before(4));
        game.walkUntil(2, [&] { return game.step() && game.scene().carry.holding(); });
        ASSERT_EQ(game.scene().carry.item(), "broom") << "Liam, with his broom";
        // The broom may go straight to a lower patch, so the test need not sweep the ones before
        // it.
        game.dropOn(spot);
        PlayStep& scene = game.scene();
        const Clip& arrow = scene[arrowName];
        ASSERT_TRUE(arrow.isShowing());
        float right = 0;
        for (int frame = 0; frame < 40; ++frame) {
            game.tick();
            // Keeps the farthest point the hand reaches. Without it, a hand that stayed beside the
            // pile, clear of every face, would pass.
            right = std::max(right, arrow.bounds().right());
            expectClearOfFaces(scene, arrow);
        }
        EXPECT_GT(right, scene[pile].bounds().x) << "the hand goes over the pile";
    }
}

TEST(Level2, TheHandsThatShowWhereToPutSomeoneDownKeepToTheStage) {
    for (const auto& [act, gesture, drawing] :
         {std::tuple{1, "drop_all", "hand"}, {4, "drop_cleanArea", "hand.clean3"}}) {
        SCOPED_TRACE(drawing);
        TestGame game(1, before(act));
        game.walkUntil(2, [&, gesture = gesture, drawing = drawing] {
            // find() is used because the drawing need not be there yet; the gesture must have
            // begun and the drawing be visible before its box means anything.
            const Clip* hand = game.step() ? game.scene().find(drawing) : nullptr;
            return hand && game.scene()["hand"].isAt(gesture) && hand->isShowing();
        });
        // The gesture moves, so its box is measured anew in each of twelve frames.
        for (int frame = 0; frame < 12; ++frame) {
            const Rect box = game.scene()[drawing].bounds();
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= kStageRect.w &&
                        box.bottom() <= kStageRect.h)
                << box.right() << ", " << box.bottom();
            game.tick();
        }
    }
}

TEST(Level2, LiamsBubbleByEachPatchOpensAtHisHead) {
    for (const auto& [pile, liam] :
         {std::pair{"leaves1", "liam2"}, {"leaves2", "liam3"}, {"leaves3", "liam4"}}) {
        SCOPED_TRACE(liam);
        TestGame game(1, before(4));
        game.walkUntil(2, [&, pile = pile] { return game.step() && game.scene()[pile].isAt("stop2"); });
        // Taking the swept pile away leaves Liam as the next thing to be carried, and this brings
        // up the bubble that asks for him.
        game.tapOn(pile);
        game.dropOn("hitLeaves");
        PlayStep& scene = game.scene();
        game.tickUntil(
            [&] {
                const Clip* hint = scene.find("hintL.hint");
                return hint && hint->isAt("l_liam");
            },
            300);
        ASSERT_TRUE(scene[liam].isShowing());

        // The tail's tip is the bubble's origin.
        const Point tip = scene["hintL"].position();
        const Rect head = scene[liam].heads().front();
        // The distance from the tip to the nearest point of the head's box, 0 inside it. With a
        // head from 100 to 160, a tip at 90 is 10 away sideways, one at 130 is 0 and one at 175 is
        // 15.
        const float apart = std::hypot(std::max({head.x - tip.x, 0.0F, tip.x - head.right()}),
                                       std::max({head.y - tip.y, 0.0F, tip.y - head.bottom()}));
        EXPECT_LT(apart, 30) << "the tail ends at " << tip.x << ", " << tip.y;
        // Its own picture of Liam aside, it leaves everyone's face clear.
        const Rect bubble = scene["hintL"].bounds();
        EXPECT_TRUE(kStageRect.contains({bubble.x, bubble.y}) && bubble.right() <= kStageRect.w);
        // Only the Liam of this patch is asked about, as the others belong to other patches.
        for (const char* who : {"teacher1", "baby1", "jas1", "jack1", liam}) {
            const Rect face = scene[who].heads().front();
            EXPECT_TRUE(bubble.intersected({face.x + face.w / 4, face.y + face.h / 4, face.w / 2, face.h / 2})
                            .empty())
                << who;
        }
    }
}

// The coin counter sits right above the teacher. Coins that come to it from Mirel's chin, with faces all
// about, reach it by a way that keeps off the teacher's face also in their last and fastest frames.
TEST(Level2, CoinsComeToTheCounterClearOfTheTeachersFace) {
    TestGame game;
    std::vector<long> over;
    long frame = 0;
    game.afterFrame = [&] {
        // Counted before any return, so that the numbers in a failure are those of the whole run.
        ++frame;
        const Clip* teacher = game.step() ? game.scene().find("teacher1") : nullptr;
        if (!teacher || !teacher->isShowing()) return;
        const Clip& coins = game.scene()["coinAdd2"];
        // In its first frame the coin clip is at rest and no coins are on their way.
        if (coins.currentFrame() == 1) return;
        const Rect head = teacher->heads().front();
        const Rect face{head.x + head.w / 4, head.y + head.h / 4, head.w / 2, head.h / 2};
        if (!coins.bounds().intersected(face).empty()) over.push_back(frame);
    };
    Walk(game, 2).run();
    // The callback refers to `over` and `frame`, which are destroyed before the game, so it must
    // not outlive this walk.
    game.afterFrame = nullptr;
    EXPECT_THAT(over, testing::IsEmpty());
}

TEST(Level2, TheReminderComesBackAfterThePad) {
    TestGame game(1, before(2));
    game.enter(2);
    // The reminder glows cyan; what the hand points at glows yellow.
    const auto glows = [&] {
        const Colour glow = game.scene()["litter.stone1"].glow;
        return glow.a != 0 && glow.r == 0;
    };
    // Jack reminds in the 15th frame, and the stones pulse from the next until the reminder's last.
    EXPECT_EQ(game.tickUntil(glows), 16);
    EXPECT_EQ(game.tickUntil([&] { return !glows(); }), IdleGlow::kPulseFrames - 2);
    // The pad comes up between two reminders. The count below starts when it is closed, and the
    // next reminder must begin in fewer than 50 frames.
    game.tapOn("writingPad");
    game.tick(6);
    game.tapOn("padClose");
    EXPECT_LT(game.tickUntil(glows), 50);
}

TEST(Level2, BetweenThePulsesWhatTheHandPointsAtShines) {
    TestGame game(1, before(2));
    game.enter(2);
    const Clip& stone = game.scene()["litter.stone1"];
    const auto cyan = [&] { return stone.glow.a != 0 && stone.glow.r == 0; };
    game.tickUntil(cyan);
    game.tickUntil([&] { return !cyan(); });
    // Half a pause after the pulse lies well between two reminders, so any glow found here belongs
    // to the hand.
    game.tick(IdleGlow::kPauseFrames / 2);
    const Clip& hand = game.scene()["hand"];
    ASSERT_TRUE(hand.isAt("tap"));
    // Without this the last check could fail merely because the hand had gone on to another stone.
    ASSERT_EQ(hand.position(), spotOf(stone));
    EXPECT_NE(stone.glow.a, 0) << "the hand points at a stone that does not glow";
}

TEST(Level2, WhileTuftsWaitTheHandShowsTheNextAtOnce) {
    TestGame game(1, before(3));
    game.enter(2);
    const Clip& hand = game.scene()["hand"];
    const auto pointing = [&] { return hand.isAt("tap") && hand.isShowing(); };
    // Before the first reminder, which comes ten frames after the opening.
    EXPECT_LE(game.tickUntil(pointing), PlayStep::kOpeningFrames + 1);
    for (int tuft = 0; tuft < 3; ++tuft) {
        // The tap goes where the hand points, not to a named tuft. That the scene becomes busy
        // proves that a tuft was there and was taken.
        game.tap(hand.position());
        ASSERT_TRUE(game.scene().busy) << "the hand points at no tuft";
        game.tickUntil([&] { return !game.scene().busy; }, 100);
        // Asked in the very frame in which the scene becomes idle, with no tick between: the hand
        // may not wait for a reminder.
        EXPECT_TRUE(pointing()) << "tuft " << tuft;
    }
}

TEST(Level2, TheReminderHandAtATuftLeavesTheOtherTuftsInSight) {
    TestGame game(1, before(3));
    game.enter(2);
    game.tickUntil([&] { return game.scene()["hand"].isAt("tap"); }, 400);
    const Clip& hand = game.scene()["hand"];
    std::set<std::string> hidden;
    int tufts = 0;
    for (const Target& target : game.targets()) {
        // The tuft under the hand's own position is the one it points at and may be covered; the
        // hand must leave the others clear.
        if (!target.clip->name.starts_with('g') || target.clip->boxContains(hand.position())) continue;
        ++tufts;
        if (hand.overlaps(*target.clip)) hidden.insert(target.clip->name);
    }
    // Makes sure there were tufts to look at, as the set would also be empty if none had been
    // counted.
    EXPECT_GT(tufts, 5);
    EXPECT_THAT(hidden, testing::IsEmpty());
}

TEST(Level2, APraiseIsFollowedByAWholePauseBeforeTheReminder) {
    // Jas praises the fifth stick, Jack the fourth stone, Mirel the first heap of leaves.
    for (const auto& [act, who, praise] :
         {std::tuple{1, "jas1", "well_done"}, {2, "jack1", "awesome"}, {4, "baby1", "good_work_dustbin"}}) {
        SCOPED_TRACE(praise);
        TestGame game(1, before(act));
        // Walks up to the praise itself, then waits for the speaker to fall silent and counts from
        // there. A pause that already ran during the words would come out shorter than
        // kPauseFrames.
        game.walkUntil(2, [&, who = who, praise = praise] {
            const Clip* speaker = game.step() ? game.scene().find(who) : nullptr;
            return speaker && speaker->isAt(praise);
        });
        game.tickUntil([&] { return game.scene()[who].isAt("normal_dustbin"); });
        EXPECT_EQ(game.tickUntil([&] { return game.scene().delays.pending("beat"); }),
                  IdleGlow::kPauseFrames);
    }
}

TEST(Level2, TheReminderSwellsAndFadesThreeTimes) {
    TestGame game(1, before(2));
    game.enter(2);
    // Only the reminder's cyan: what the hand points at shines yellow before and after it.
    const auto strength = [&] {
        const Colour glow = game.scene()["litter.stone1"].glow;
        return glow.r == 0 ? glow.a : 0;
    };
    for (int beat = 0; beat < 3; ++beat) {
        // The first swell gets 25 frames because the pulse begins only in the 16th; after that the
        // glow has 10 frames to fall below 50 and 10 to rise above 200 again.
        game.tickUntil([&] { return strength() > 200; }, beat == 0 ? 25 : 10);
        game.tickUntil([&] { return strength() < 50; }, 10);
    }
}

TEST(Level2, JackRemindsEvery69FramesAndEachChimeFallsTwoFramesLaterInItsReminder) {
    TestGame game(1, before(2));
    game.enter(2);
    const Clip& jack = game.scene()["jack1"];
    const auto reminding = [&] { return jack.isAt("come_on_be_quick") || jack.isAt("collect_the_trash"); };
    std::vector<int> prompts;
    std::vector<int> chimes;
    bool wasReminding = false;
    // Called for its effect: it drops the sounds heard so far, so that the first count in the loop
    // covers one frame, as the later ones do.
    game.heardIds();
    for (int frame = 1; prompts.size() < 5; ++frame) {
        ASSERT_LT(frame, 500);
        game.tick();
        // A remark lasts several frames, so only the frame in which it begins is noted.
        if (reminding() && !wasReminding) prompts.push_back(frame);
        wasReminding = reminding();
        if (seq::count(game.heardIds(), "SOUND_HIGHLIGHT") > 0) chimes.push_back(frame);
    }
    // Five prompts, at frames 15, 84, 153, 222 and 291, give four reminders to check. The fifth
    // ends the loop before its chime can be heard.
    for (std::size_t turn = 0; turn + 1 < prompts.size(); ++turn) {
        EXPECT_EQ(prompts[turn + 1] - prompts[turn], 69) << "reminder " << turn;
        // The beat runs on from the reminder before: 28 beats a reminder, of 10 frames each.
        const auto chime = std::ranges::find_if(chimes, [&](int at) { return at > prompts[turn]; });
        ASSERT_NE(chime, chimes.end());
        // The offsets are 2, 4, 6 and 8, so these chimes are 71 frames apart while the reminders
        // are 69.
        EXPECT_EQ(*chime - prompts[turn], 2 + 2 * static_cast<int>(turn)) << "reminder " << turn;
    }
}

TEST(Level2, EveryFifthMoveOverTheLeavesSweepsThemButTapsDoNot) {
    TestGame game(1, before(4));
    game.walkUntil(2, [&] { return game.actions() == 1; });
    const Clip& leaves = game.scene()["leaves1"];
    const Point pile = leaves.position();
    const auto moves = [&](int count) {
        // The points go back and forth between the pile and one unit to its right, so the pointer
        // never leaves the leaves.
        for (int move = 0; move < count; ++move) game.send(Kind::Move, pile + Point{move % 2 * 1.0F, 0});
    };
    for (int tap = 0; tap < 8; ++tap) game.tap(pile);
    EXPECT_EQ(game.actions(), 1) << "taps are no sweep";

    // Moves a unit long, four with the pointer up and, after a press and a release, a fifth.
    moves(4);
    EXPECT_EQ(game.actions(), 1);
    game.send(Kind::Down, pile);
    game.send(Kind::Up, pile);
    moves(1);
    EXPECT_EQ(game.actions(), 2);
    moves(20);
    EXPECT_EQ(game.actions(), 2) << "a sweep under way counts no moves";
    // The next moves count only once the sweep has played out and the leaves rest.
    game.tickUntil([&] { return leaves.isAt("stop1") && !leaves.isPlaying(); });
    // Now four moves with the pointer down and one after its release: held or not, moves add up to
    // the same five, and the release does not start the count afresh.
    game.send(Kind::Down, pile);
    moves(4);
    game.send(Kind::Up, pile);
    EXPECT_EQ(game.actions(), 2);
    moves(1);
    EXPECT_EQ(game.actions(), 3);
}

TEST(Level2, TheEngineFollowsTheBusAndComesBackAfterAPause) {
    TestGame game;
    game.enter(2);
    game.tickUntil([&] { return game.scene()["bus"].isAt("bus4"); });
    game.tick();
    // 0.95 times 0.5 is 0.475. Dereferencing needs the sound to have a volume, which it has once
    // the bus is under way and a frame has passed.
    EXPECT_FLOAT_EQ(*game.headless.sound.volumeOf("SOUND_BUS"), 0.95F * 0.5F);
    game.tapOn("btnPause");
    game.tick(2);
    // Paused, the engine is silent but not gone: the optional must hold 0, for an empty one would
    // not be equal to it.
    EXPECT_EQ(game.headless.sound.volumeOf("SOUND_BUS"), 0);
    game.send(Kind::Back);
    // No tick comes between, so the volume must be back as soon as the back key has closed the
    // pause.
    EXPECT_FLOAT_EQ(*game.headless.sound.volumeOf("SOUND_BUS"), 0.95F * 0.5F);
}

}  // namespace
}  // namespace pinewood
