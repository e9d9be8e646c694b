/*
 * Plays level 8, the dance with its instruments and then the turns at the telescope, and checks
 * moves, moods, sounds and what is stored. Tests of the second act start from a store in which the
 * first is done, let the game play itself to a moment, and take over from there. The view through
 * the telescope is driven by single pointer events, because how a swipe is split into presses,
 * moves and frames is what matters there. Where the children's turns come in a random order, the
 * tests try seeds or follow the requests.
 */
#include <gmock/gmock.h>

#include "activity/play/task_step.h"
#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

using testing::Contains;
using Kind = InputEvent::Kind;

constexpr int kLevel = 8;
// Leaves L8A2 out, so the level opens at the turns with the telescope.
const nlohmann::json kAfterTheDance{{"L8A1", true}, {"L8A1Redeem", true}};

// The children answer and laugh in chorus.
INSTANTIATE_TEST_SUITE_P(Level8, EveryLevel,
                         testing::Values(LevelFacts{
                             .level = kLevel,
                             .fewestActions = 18,
                             .prices = 80,
                             .mayOverlap = {"SOUND_YESALL", "SOUND_YES", "SOUND_ALLOK", "SOUND_OK",
                                            "SOUND_YES_IT_WAS", "SOUND_J_YES_IT_WAS", "SOUND_L_YES_IT_WAS",
                                            "SOUND_JC_YES_IT_WAS", "SOUND_LAUGH", "SOUND_LAUGHL"},
                             .keptOnAMiss = {"Dbaby.h_baby1", "Dbaby.h_baby2", "Dbaby.h_baby3",
                                             "Dbaby.h_baby4", "Djack.jc_jack1", "Djack.jc_jack2",
                                             "Djas.j_jas1", "Djas.j_jas2", "Dliam.l_liam1"}}));

// The path may lead into another clip, as "chair2.baby2" does. A missing scene or clip means that
// the walk goes on.
void walkTo(TestGame& game, const std::string& path, const std::string& label) {
    game.walkUntil(kLevel, [&] {
        const Clip* clip = game.step() ? game.scene().find(path) : nullptr;
        return clip && clip->isAt(label);
    });
}

TEST(Level8, TheTurnsArePlayedThroughInEveryOrder) {
    std::set<std::vector<std::string>> orders;
    // Three children make six orders. The loop ends as soon as all of them have come up, and 60
    // seeds are the limit, so the test does not depend on which seed gives which order.
    for (std::uint32_t seed = 1; seed <= 60 && orders.size() < 6; ++seed) {
        TestGame game(seed, kAfterTheDance);
        std::vector<std::string> turns;
        const auto noteTurn = [&](const std::string& aim) {
            // The walk reports whatever it is about to aim at. Only the three children on their
            // chairs tell whose turn it is.
            if (aim == "jas2" || aim == "liam2" || aim == "jack2") turns.push_back(aim);
        };
        Walk(game, kLevel, {.beforeMove = noteTurn}).run();
        // The second act takes 13 moves in any order, out of the 18 given above for the whole
        // level.
        EXPECT_EQ(game.actions(), 13);
        orders.insert(turns);
    }
    EXPECT_EQ(orders.size(), 6U);
}

TEST(Level8, AThingOutOfTurnFliesBackAndUpsetsWhoeverWaits) {
    TestGame game;
    walkTo(game, "hand", "l_Dguitar");
    const auto coins = game.coinsShown();
    // The drum is offered while Liam asks for the guitar. The one who must turn tense is Liam, who
    // waits, and not Jack, on whom the drum was dropped.
    game.tapOn("drum");
    game.dropOn("jack4");
    game.tickUntil([&] { return !game.scene().carry.holding(); });
    EXPECT_TRUE(game.scene()["drum"].visible);
    EXPECT_TRUE(game.scene()["liam5"].isAt("tense"));
    EXPECT_EQ(game.coinsShown(), coins);
}

TEST(Level8, WhileMirelAsksForTheGroupTheOthersLookAtHer) {
    TestGame game;
    walkTo(game, "hand", "h_baby3");
    EXPECT_TRUE(game.scene()["chair1.liam2"].isAt("look_right"));
    EXPECT_TRUE(game.scene()["chair3.jas2"].isAt("look_left"));
    EXPECT_TRUE(game.scene()["chair4.jack2"].isAt("look_left"));
}

TEST(Level8, TheGuitarIsTakenOnceItTouchesLiamWhereverTheFingerIs) {
    TestGame game;
    walkTo(game, "hand", "l_Dguitar");
    const int actions = game.actions();
    game.tapOn("guitar");
    PlayStep& scene = game.scene();
    ASSERT_TRUE(scene.carry.holding());
    // A finger just beside Liam's box, with the guitar that hangs from it lying over him.
    const Clip& liam = scene["liam5"];
    // A copy of the box, so the four points tried below do not shift with anything that moves
    // meanwhile.
    const Rect box = liam.bounds();
    std::optional<Point> beside;
    // Each point lies 4 units outside one edge: for a box that begins at 300 the first is at 296.
    // Which side works depends on how the guitar hangs, so all four may be tried.
    for (const Point at : {Point{box.x - 4, box.centre().y}, Point{box.right() + 4, box.centre().y},
                           Point{box.centre().x, box.y - 4}, Point{box.centre().x, box.bottom() + 4}}) {
        game.send(Kind::Move, at);
        // The finger must be off Liam while the guitar touches him. Otherwise the drop could count
        // because of the finger and would prove nothing about the guitar.
        if (!scene.pointerOn(liam) && scene.carry.dragObject()->overlaps(liam)) {
            beside = at;
            break;
        }
    }
    // Stays empty when no side fits, and the test then stops with a failure before a place is read
    // from it.
    ASSERT_TRUE(beside);
    game.tap(*beside);
    EXPECT_EQ(game.actions(), actions + 1);
    EXPECT_TRUE(scene["liam5"].isAt("normal_guitar"));
}

TEST(Level8, AnInstrumentDoesNotRestartTheMusicInActTwo) {
    for (const auto& [turn, thing, child] :
         {std::tuple{"l_liam1", "guitar", "chair1.liam2"}, {"jc_jack1", "drum", "chair4.jack2"}}) {
        // The instruments can be picked up until the first look, so the child's turn must be the first.
        for (std::uint32_t seed = 1;; ++seed) {
            // The seeds have no upper limit: the loop ends at the first one that gives this child
            // the first turn, and would not end if none did.
            TestGame game(seed, kAfterTheDance);
            walkTo(game, "teacher1", "start_planet_watching");
            game.tickUntil([&] { return !game.scene()["hand"].isAt("rest"); });
            if (game.scene().nextAction != turn) continue;
            game.tapOn(thing);
            game.dropOn(child);
            // The instrument flies back and the request stands, so offering it neither answers the
            // turn nor ends it.
            EXPECT_TRUE(game.scene().carry.flying());
            EXPECT_EQ(game.scene().nextAction, turn);
            break;
        }
    }
}

TEST(Level8, ATelescopePickedEarlyIsShownItsPlaceOnceTheTeacherAsks) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "teacher1", "wanna_c_planets");
    // Taken before the hand has pointed to it. The guide must not ask for what is already in the
    // hand, but go straight to showing where it belongs.
    game.tapOn("telescope1");
    game.tickUntil([&] { return game.scene()["hand"].isAt("drop_telescope1"); });
    game.dropOn("hitTelescope1");
    EXPECT_TRUE(game.scene()["telescope"].visible);
}

TEST(Level8, AChildPutDownElsewhereStaysInTheHand) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "hand", "drop_jas2");
    game.tick();
    game.dropOn("hitBaby2");
    // Unlike an instrument, which flies back, a child stays with the finger over a wrong chair and
    // can still be put on the right one.
    EXPECT_TRUE(game.scene().carry.uses("Djas"));
}

/// Swipes until the view closes, in flicks so quick that each is over within a frame, and a little askew. A
/// mouse goes back to the start by a way too steep to pan.
void flickUntilClosed(TestGame& game, float direction, bool mouse) {
    constexpr int kMostFlicks = 200;
    // A direction of 1 swipes from 300 to 500 and -1 from 500 to 300. The 5 units down over those
    // 200 make the swipe a little askew, as a real finger's is.
    const Point from{400 - 100 * direction, 240};
    const Point to{400 + 100 * direction, 245};
    for (int flick = 0; game.scene().isAt("screen2"); ++flick) {
        // A failed ASSERT leaves only this function, not the test that called it. It needs a
        // function that returns nothing, so the result cannot be handed back from here.
        ASSERT_LT(flick, kMostFlicks);
        if (mouse) {
            // Goes back over a low point, about as far down and up as across. A straight way back
            // would pan the sky the other way and undo the flick, as unpressed moves pan too.
            for (const Point way : {Point{400, 340}, from}) {
                game.send(Kind::Move, way);
                game.tick();
            }
        }
        game.send(Kind::Down, from);
        // Press, move and release arrive before the next tick, so a view that looked at the
        // pointer only once a frame would miss the flick altogether.
        game.send(Kind::Move, to);
        game.send(Kind::Up, to);
        game.tick();
    }
}

TEST(Level8, SwipingOneWayAloneFindsEverything) {
    for (const float direction : {-1.0F, 1.0F}) {
        for (const bool mouse : {false, true}) {
            TestGame game(1, kAfterTheDance);
            // Five looks in one game, each closed by swipes in the same direction.
            for (int look = 0; look < 5; ++look) {
                walkTo(game, "telescope_zoom", "stop1");
                flickUntilClosed(game, direction, mouse);
            }
            // Read once after all the looks, so Times(1) also fails when a later look announces a
            // find again.
            const auto heard = game.heardIds();
            for (const char* find : {"SOUND_MOON", "SOUND_VENUS1", "SOUND_VENUS2", "SOUND_STARFOUND"})
                EXPECT_THAT(heard, Contains(find).Times(1));
        }
    }
}

TEST(Level8, TheSkyPansForLevelMovesPressedOrNot) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "telescope_zoom", "stop1");
    game.tick(6);
    const Clip& galaxy = game.scene()["telescope_zoom.galaxy"];
    // Followed by hand from here on, so that each move starts where the last one ended.
    Point at = game.stage().pointer();
    const float start = galaxy.x;
    // Each move is a frame's way. After a drag, the mouse goes back the way it came.
    const struct {
        // The way is that of one move, but panned is the distance from the start after it. The
        // last three rows read -20, 0 and 20, so each pans by 20, whether the move was 30 units
        // long or 2. The first two are too steep: 10 or 6 down over 30 across, against 3 in the
        // rows that pan.
        Point way;
        bool pressed;
        float panned;
    } moves[]{{{30, 10}, false, 0},
              {{-30, 6}, true, 0},
              {{30, 3}, true, -20},
              {{-30, -3}, false, 0},
              {{-2, 0}, false, 20}};
    for (const auto& [way, pressed, panned] : moves) {
        // The press comes at the old place and the release at the new one, so the whole move is
        // made with the button down.
        if (pressed) game.send(Kind::Down, at);
        at = at + way;
        game.send(Kind::Move, at);
        if (pressed) game.send(Kind::Up, at);
        game.tick();
        EXPECT_FLOAT_EQ(galaxy.x, start + panned) << way.x << ", " << way.y;
    }
}

TEST(Level8, TheSwipeIsShownAgainToAChildWhoStops) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "telescope_zoom", "stop1");
    game.tick(10);
    // A drag of 20 units is enough to stop the hand that shows the swipe, and after it the child
    // does nothing more.
    game.send(Kind::Down, {400, 240});
    game.send(Kind::Up, {380, 240});
    game.tick();
    const Clip& hand = game.scene()["telescope_zoom.swipeHand"];
    EXPECT_FALSE(hand.isPlaying());
    // No longer than a bubble takes to show, so that a child who pauses is never left without it.
    EXPECT_LE(game.tickUntil([&] { return hand.isPlaying(); }, 100), 5);
}

TEST(Level8, TheLastTurnWinsTheActAndTheClosingLaughCannotBePaused) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "teacher1", "how_was_experiance");
    EXPECT_EQ(game.stored()["starArray"][kLevel], 2);
    EXPECT_EQ(game.stored()["L8A2"], true);
    // The coins in the store must already agree with the score on the screen, before the panel
    // comes up.
    EXPECT_EQ(game.stored()["coins"], game.scene().gameScore);
    game.tickUntil([&] { return game.scene()["chair2.baby2"].isAt("end_laugh"); });
    // Tapped while she laughs. If the pause took effect, the panel would not come up on the 15th
    // frame.
    game.tapOn("btnPause");
    // A cast to a reference throws when the scene is of another type, so the test fails here and
    // does not go on with a null pointer.
    const auto& task = dynamic_cast<const TaskStep&>(game.scene());
    EXPECT_EQ(game.tickUntil([&] { return task.panel.isUp(); }), 15);
}

// The last child's way back to the chair records the act, its score and the level as played, which asks for
// several saves in that one tap: the store is written once, after it.
TEST(Level8, TheTapThatEndsTheTurnsIsSavedInOneWrite) {
    // A draft, its sync, the rename over the old file and the folder's sync.
    constexpr int kStepsOfAWrite = 4;
    // Leads from the request to bring a child back to the place where that child must be put down.
    const std::map<std::string, std::string> placeOf{
        {"j_jas2", "hitJas2"}, {"jc_jack2", "hitJack2"}, {"h_baby2", "hitBaby2"}};
    TestGame game(1, kAfterTheDance);
    int turnsBack = 0;
    std::string last;
    game.walkUntil(kLevel, [&] {
        if (!game.step()) return false;
        const std::string& request = game.scene().nextAction;
        // A request stands for many frames, so it is counted only when it changes.
        if (request != last && placeOf.contains(request)) ++turnsBack;
        last = request;
        // Stops with the third child in the hand, before the drop that ends the act. By then last
        // holds this child's request, in whatever order the turns came.
        return turnsBack == 3 && game.scene().carry.holding();
    });
    int steps = 0;
    // Counts the store's steps during the one drop. The hook is taken off straight after it, so
    // that nothing later adds to the count.
    game.headless.store.beforeStep = [&] { ++steps; };
    game.dropOn(placeOf.at(last));
    game.headless.store.beforeStep = nullptr;
    // Two writes for the same tap would make 8.
    EXPECT_EQ(steps, kStepsOfAWrite);
    EXPECT_EQ(game.stored()["L8A2"], true);
    EXPECT_EQ(game.stored()["isLevel8Played"], true);
}

TEST(Level8, AWaitingChildsMoodsTurnOnTheirFramesWithTheirSounds) {
    struct Mood {
        int frame;  ///< After the bubble opened.
        std::string pose;
        std::string sound;
    };
    struct Case {
        std::string request;
        std::string bubble;
        std::string child;
        std::vector<Mood> moods;
        // Cases that name no store begin with the dance.
        nlohmann::json store = nlohmann::json::object();
    };
    // In the order Jas, Liam, Jack. Their moods come 50 frames apart, against 55 for Mirel, and
    // all of them one frame after the round number.
    const std::vector<Mood> friends[]{
        {{51, "watch", "SOUND_WATCHJ"}, {101, "tense", "SOUND_TENSEJ"}, {151, "sob", "SOUND_SOBJ"}},
        {{51, "watch", "SOUND_WATCHL"}, {101, "tense", "SOUND_TENSEL"}, {151, "sob", "SOUND_SOBL"}},
        {{51, "watch", "SOUND_WATCHJC"}, {101, "tense", "SOUND_TENSEJC"}, {151, "sob", "SOUND_SOBJC"}},
    };
    // The fourth row checks that she goes back from sobbing to tense. The pose can be waited for
    // twice because the sob lies between.
    const std::vector<Mood> mirel{{56, "watch", "SOUND_WATCH"},
                                  {111, "tense", "SOUND_TENSED"},
                                  {166, "sob", "SOUND_SOB"},
                                  {221, "tense", "SOUND_TENSED"}};
    // Those asked to the telescope look at it while they wait, as calmly as at rest.
    const Case cases[]{
        {"h_baby3", "hintH", "chair2.baby2", mirel},
        {"l_Dguitar", "hintL", "liam5", friends[1]},
        {"j_jas1", "hintJ", "chair3.jas2", friends[0], kAfterTheDance},
        {"l_liam1", "hintL", "chair1.liam2", friends[1], kAfterTheDance},
        {"jc_jack1", "hintJC", "chair4.jack2", friends[2], kAfterTheDance},
        {"h_baby1", "hintH", "chair2.baby2", mirel, kAfterTheDance},
    };
    for (const Case& wait : cases) {
        SCOPED_TRACE(wait.request);
        TestGame game(1, wait.store);
        game.walkUntil(kLevel, [&] {
            return game.step() && game.scene().nextAction == wait.request &&
                   game.scene()[wait.bubble].isAt("canAct");
        });
        // Empties the sounds of the walk, so that a mood's sound must come after the bubble has
        // opened.
        game.heardIds();
        int frames = 0;
        for (const Mood& mood : wait.moods) {
            // tickUntil gives the frames since the last mood, so they are added up: for the
            // friends 51, then 51 + 50 = 101, then 151. An early or late mood therefore shows in
            // the sums after it too.
            frames += game.tickUntil([&] { return game.scene()[wait.child].isAt(mood.pose); });
            EXPECT_EQ(frames, mood.frame) << mood.pose;
            EXPECT_THAT(game.heardIds(), Contains(mood.sound)) << mood.pose;
        }
    }
}

// Laid away after the dance, they lie in the scene as a picture only.
TEST(Level8, TheInstrumentsTakeNoTapsAfterTheDance) {
    TestGame game;
    game.walkUntil(kLevel, [&] {
        // By this request the instruments have been laid away, and with the bubble open a tap on
        // something that can be taken would count.
        return game.step() && game.scene().nextAction == "h_baby4" && game.scene()["hintH"].isAt("canAct");
    });
    for (const char* thing : {"guitar", "drum"}) {
        game.dropOn(thing);
        game.tick();
        EXPECT_FALSE(game.scene().carry.holding()) << thing;
        // They must still be seen, so taking them out of the scene would not do as a way to stop
        // the taps.
        EXPECT_TRUE(game.scene()[thing].isShowing()) << thing;
    }
}

TEST(Level8, MirelSaysWowToTheMeteoriteAndHerLipsMoveTwice) {
    TestGame game(1, kAfterTheDance);
    walkTo(game, "chair2.baby2", "look_meteorite");
    game.headless.sound.takeHeard();
    const long start = game.stage().frame();
    // To the end frame, and the lip stretch after the voice once more.
    EXPECT_EQ(game.tickUntil([&] { return !game.scene()["chair2.baby2"].isAt("look_meteorite"); }) + 1,
              25 + (22 - 8));
    const std::vector<Heard> heard = game.headless.sound.takeHeard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().id, "SOUND_WOW");
    // Six frames after the start is the seventh frame, counted from 1 as above.
    EXPECT_EQ(heard.front().frame - start + 1, 7);
    EXPECT_EQ(std::ranges::count(heard, std::string("SOUND_WOW"), &Heard::id), 1);
}

TEST(Level8, ActsThatFitNoEntryStartTheLevelAfresh) {
    // The second act is stored as done without the first, which fits no place to begin, so the
    // level opens in the evening with the call for music.
    TestGame game(1, {{"L8A2", true}});
    game.enter(kLevel);
    game.tick(12);
    EXPECT_TRUE(game.scene()["teacher1"].isAt("lets_hv_some_music"));
    EXPECT_TRUE(game.scene()["BGnight"].isAt("evening"));
}

}  // namespace
}  // namespace pinewood
