#include "tests/support/level_checks.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "activity/play/task_step.h"
#include "stage/reach.h"
#include "tools/player/monkey.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

/// So much of a line's end, which is its fading, may be lost or overlaid.
constexpr double kGraceSeconds = 0.1;

/// How much of the clip's box its pictures fill as it is drawn now.
float drawnShare(const Clip& clip) {
    const Rect box = clip.bounds();
    if (box.empty()) return 0;
    DrawList list;
    clip.draw(list, {.transform = clip.parent() ? clip.parent()->toStage() : Transform{}});
    Rect drawn;
    for (const DrawCommand& command : list) {
        if (command.kind != DrawCommand::Kind::Picture) continue;
        const Rect placed = command.transform(command.picture->box);
        drawn = drawn.empty() ? placed : drawn.united(placed);
    }
    const Rect within = drawn.intersected(box);
    return within.empty() ? 0 : within.w * within.h / (box.w * box.h);
}

std::string actKey(int level, int act) {
    return "L" + std::to_string(level) + "A" + std::to_string(act);
}

/// The lines that were cut off or spoken over, but for those that the story wants so.
std::set<std::string> spoiltLines(const std::vector<Heard>& heard, const LevelFacts& facts) {
    std::set<std::string> spoilt;
    std::vector<const Heard*> earlier;
    for (const Heard& line : heard) {
        if (line.speaker.empty()) continue;
        const bool once = line.mode == SoundOutput::Mode::Once;
        if (once && line.played && *line.played + kGraceSeconds < line.seconds &&
            !facts.mayBeCut.contains(line.id)) {
            spoilt.insert(line.id + " is cut after " + std::to_string(*line.played) + " of " +
                          std::to_string(line.seconds) + " s");
        }
        for (const Heard* other : earlier) {
            const double gap = static_cast<double>(line.frame - other->frame) / kFramesPerSecond;
            const bool wanted = facts.mayOverlap.contains(line.id) && facts.mayOverlap.contains(other->id);
            if (gap + kGraceSeconds < other->played.value_or(other->seconds) && !wanted) {
                spoilt.insert(line.id + " starts " + std::to_string(gap) + " s into " + other->id);
            }
        }
        earlier.push_back(&line);
    }
    return spoilt;
}

/// Calls `interrupt` every few moves, each time on a new game, and has the walker finish from there.
void finishesAfter(int level, const std::function<void(TestGame&)>& interrupt) {
    constexpr int kMovesApart = 5;
    bool finished = false;
    for (int moves = 1; !finished; moves += kMovesApart) {
        SCOPED_TRACE("interrupted after move " + std::to_string(moves));
        TestGame game(static_cast<std::uint32_t>(moves));
        finished = Walk(game, level, {.mostMoves = moves}).run();
        if (finished) break;
        game.tick(moves % 17);
        interrupt(game);
        if (game.timesFinished(level) == 0) Walk(game, level).run();
        EXPECT_EQ(game.stored()["starArray"][level], actCount(level));
    }
}

/// A tap lands within a finger's width of where it was meant, so whatever may be tapped needs this much room.
constexpr float kFingerUnits = 64;

/// The targets before a move that are smaller than a finger, and the pairs that share any of their boxes, as
/// "name WxH" and "name+other" in the order of the names: a finger at the edge of one may land on the other.
std::set<std::string> crampedTargets(Player& player) {
    std::set<std::string> found;
    std::vector<Target> targets = player.targets();
    std::erase_if(targets, [](const Target& target) { return isGround(*target.clip); });
    for (auto one = targets.begin(); one != targets.end(); ++one) {
        const Rect box = one->clip->bounds().intersected(kStageRect);
        if (std::lround(box.w) < kFingerUnits || std::lround(box.h) < kFingerUnits) {
            found.insert(one->clip->name + " " + std::to_string(std::lround(box.w)) + "x" +
                         std::to_string(std::lround(box.h)));
        }
        for (auto other = std::next(one); other != targets.end(); ++other) {
            if (one->clip->isWithin(*other->clip) || other->clip->isWithin(*one->clip)) continue;
            if (box.intersected(other->clip->bounds().intersected(kStageRect)).empty()) continue;
            const auto [first, second] = std::minmax(one->clip->name, other->clip->name);
            found.insert(first + "+" + second);
        }
    }
    return found;
}

/// A move of the walk while something was held: where it was put down.
struct Drop {
    int scene;
    std::string held;
    std::string aim;
    Point at;
};

/// The thing held, by its label; with the carrier's name before it if that is not the carrier of things.
std::string heldThing(const Carry& carry) {
    const std::string& carrier = carry.dragObject()->name;
    return carrier == "dragObj" ? carry.item() : carrier + "." + carry.item();
}

/// Stops a walk before a move.
struct Interrupted {
    Drop drop;
};

/// Walks on until the walker is about to put down what it holds, after it has done so `skip` times. Nothing
/// if the level ended first; every drop until then is added to `seen`, if given.
std::optional<Drop> walkToDrop(TestGame& game, int level, int skip, std::vector<Drop>* seen = nullptr) {
    try {
        std::unique_ptr<Walk> walk;
        walk = std::make_unique<Walk>(
            game, level, WalkOptions{.beforeMove = [&](const std::string& aim) {
                if (!game.step() || !game.step()->carry.holding()) return;
                const Drop drop{game.level(), heldThing(game.step()->carry), aim, walk->aimedAt()};
                if (seen) seen->push_back(drop);
                if (skip-- <= 0) throw Interrupted{drop};
            }});
        walk->run();
    } catch (const Interrupted& interrupted) {
        return interrupted.drop;
    }
    return std::nullopt;
}

}  // namespace

int framesToMood(TestGame& game, int level, const std::string& request, const std::string& bubble,
                 const std::string& clip, const std::string& mood) {
    game.walkUntil(level, [&] {
        const Clip* opened = game.step() ? game.scene().find(bubble) : nullptr;
        return opened && game.scene().nextAction == request && opened->isAt("canAct");
    });
    return game.tickUntil([&] {
        const Clip* who = game.scene().find(clip);
        return who && who->isAt(mood);
    });
}

std::uint32_t seedsToTry(std::uint32_t usual) {
    const char* rounds = std::getenv("PINEWOOD_ROUNDS");
    return usual * static_cast<std::uint32_t>(rounds ? std::stoi(rounds) : 1);
}

TEST_P(EveryLevel, EarnsItsCoinsAndStarsAndSavesThem) {
    const LevelFacts& facts = GetParam();
    for (std::uint32_t seed = 1; seed <= seedsToTry(6); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame game(seed);
        Walk(game, facts.level).run();

        const nlohmann::json stored = game.stored();
        EXPECT_EQ(game.game.shellState(), "selection");
        EXPECT_GE(game.actions(), facts.fewestActions);
        EXPECT_LE(game.actions(), std::max(facts.fewestActions, facts.mostActions));
        EXPECT_EQ(stored["coins"],
                  TestStore::kCoins + game.actions() * PlayStep::kCoinsPerAction - facts.prices);
        EXPECT_EQ(stored["stars"], actCount(facts.level));
        EXPECT_EQ(stored["starArray"][facts.level], actCount(facts.level));
        EXPECT_GT(stored["levelArray"][facts.level], stored["coins"]);
        EXPECT_EQ(stored["isLevel" + std::to_string(facts.level) + "Played"], true);
        for (int act = 1; act <= actCount(facts.level); ++act) {
            EXPECT_EQ(stored[actKey(facts.level, act)], false);
            EXPECT_EQ(stored.value(actKey(facts.level, act) + "Redeem", false), false);
        }
    }
}

TEST_P(EveryLevel, LetsEveryLineBeHeardToItsEnd) {
    for (std::uint32_t seed = 1; seed <= seedsToTry(6); ++seed) {
        TestGame game(seed);
        Walk(game, GetParam().level).run();
        ASSERT_THAT(spoiltLines(game.headless.sound.takeHeard(), GetParam()), testing::IsEmpty())
            << "seed " << seed;
    }
}

TEST_P(EveryLevel, KeepsItsHintHandOnTheStage) {
    const LevelFacts& facts = GetParam();
    // Seeds differ in the order of the requests, and so in where the hand goes.
    for (std::uint32_t seed = 1; seed <= seedsToTry(2); ++seed) {
        TestGame game(seed);
        std::set<std::string> offStage;
        game.afterFrame = [&] {
            const Clip* hand = game.step() ? game.scene().find("hand") : nullptr;
            if (!hand || !hand->isShowing() || hand->isAt("rest")) return;
            const Rect box = hand->bounds();
            const bool off =
                box.x < 0 || box.y < 0 || box.right() > kStageWidth || box.bottom() > kStageHeight;
            if (off && !facts.handMayLeaveTheStage.contains(hand->currentLabel()))
                offStage.insert(hand->currentLabel());
        };
        Walk(game, facts.level).run();
        game.afterFrame = nullptr;
        EXPECT_THAT(offStage, testing::IsEmpty()) << "level " << facts.level << ", seed " << seed;
    }
}

// A hand that the scene draws in place, rather than weighing where it lies, comes to rest off the eyes, the
// nose and the mouth of everyone.
TEST_P(EveryLevel, RestsItsDrawnHintHandsOffFaces) {
    const LevelFacts& facts = GetParam();
    // A child who waits sees each gesture through, and the people about it as they come to stand.
    constexpr int kDawdle = 150;
    // Units a frame that a resting hand's box may shift as it swells; a moving hand goes ten times as far.
    constexpr float kStillness = 3;
    TestGame game;
    std::set<std::string> onFaces;
    Point last;
    game.afterFrame = [&] {
        const Clip* hand = game.step() ? game.scene().find("hand") : nullptr;
        if (!hand || !hand->isShowing()) return;
        const std::string label = hand->currentLabel();
        if (label == "rest" || label == "tap" || label == "drop" || label == "rub" ||
            facts.handOverAHiddenScene.contains(label))
            return;
        // Where it rests it still swells and shrinks as it taps, about its fingertip, near the box's corner.
        const std::vector<Rect> boxes = pointingHandBoxes(game.stage());
        if (boxes.empty()) return;
        const Point corner{boxes.front().x, boxes.front().y};
        const Point moved = corner - std::exchange(last, corner);
        if (std::hypot(moved.x, moved.y) > kStillness) return;
        for (const Rect& face : game.scene().heads()) {
            // The middle of the face, and the middles of its quarters.
            for (const auto& [across, down] :
                 {std::pair{0.5F, 0.5F}, {0.25F, 0.25F}, {0.75F, 0.25F}, {0.25F, 0.75F}, {0.75F, 0.75F}}) {
                if (pointingHandCovers(game.stage(), {face.x + face.w * across, face.y + face.h * down}))
                    onFaces.insert(label);
            }
        }
    };
    Walk(game, facts.level, {.dawdle = kDawdle}).run();
    game.afterFrame = nullptr;
    EXPECT_THAT(onFaces, testing::IsEmpty()) << "level " << facts.level;
}

TEST_P(EveryLevel, OffersTargetsAFingerCanHit) {
    const LevelFacts& facts = GetParam();
    std::set<std::string> cramped;
    std::set<std::string> forced;
    // Seeds differ in the order of the requests, and so in who stands where.
    for (std::uint32_t seed = 1; seed <= seedsToTry(6); ++seed) {
        TestGame game(seed);
        Walk(game, facts.level,
             {.beforeMove =
                  [&](const std::string&) {
                      for (const std::string& fault : crampedTargets(game)) {
                          const std::string name = fault.substr(0, fault.find(' '));
                          if (facts.cramped.contains(name))
                              forced.insert(name);
                          else
                              cramped.insert(fault);
                      }
                  }})
            .run();
    }
    EXPECT_THAT(cramped, testing::IsEmpty()) << "level " << facts.level << " has cramped targets";
    // A place that is no longer cramped is no longer forced either.
    EXPECT_THAT(forced, testing::ContainerEq(facts.cramped)) << "level " << facts.level;
}

TEST_P(EveryLevel, StopsItsFanfareAsItLeaves) {
    const int level = GetParam().level;
    TestGame game;
    Walk(game, level).run();
    const std::vector<Heard> heard = game.headless.sound.takeHeard();
    // The last sound of all.
    const std::string fanfareId = level == 1 ? "SOUND_SELECTION" : "SOUND_LEVELUP";
    const auto fanfare =
        std::find_if(heard.rbegin(), heard.rend(), [&](const Heard& sound) { return sound.id == fanfareId; });
    ASSERT_NE(fanfare, heard.rend());
    EXPECT_EQ(fanfare->played, 0.0);
}

TEST_P(EveryLevel, WaitsForASlowChild) {
    for (const int dawdle : {57, 330}) {
        TestGame game(static_cast<std::uint32_t>(dawdle));
        EXPECT_TRUE(Walk(game, GetParam().level, {.dawdle = dawdle}).run());
    }
}

TEST_P(EveryLevel, GoesOnAfterAPause) {
    finishesAfter(GetParam().level, [](TestGame& game) {
        game.send(Kind::Deactivate);
        game.tick(150);
        game.send(Kind::Activate);
    });
}

TEST_P(EveryLevel, GoesOnAfterLeavingAndComingBack) {
    finishesAfter(GetParam().level, [](TestGame& game) { game.send(Kind::Back); });
}

TEST_P(EveryLevel, KeepsItsScoreWhenLeftAtTheLastPanel) {
    const int level = GetParam().level;
    TestGame game;
    game.walkUntil(level, [&] {
        const auto* step = dynamic_cast<const TaskStep*>(game.step());
        return step && step->panel.isUp() && step->allActsDone();
    });
    game.send(Kind::Back);
    game.tick();
    const nlohmann::json stored = game.stored();
    EXPECT_EQ(game.game.shellState(), "selection");
    EXPECT_GT(stored["levelArray"][level], stored["coins"]);
    EXPECT_EQ(stored["starArray"][level], actCount(level));
    EXPECT_EQ(stored["isLevel" + std::to_string(level) + "Played"], true);
}

TEST_P(EveryLevel, CanBeFinishedFromAnyStoredActs) {
    const int level = GetParam().level;
    const unsigned combinations = 1U << static_cast<unsigned>(actCount(level));
    for (unsigned acts = 0; acts < combinations; ++acts) {
        for (unsigned paid = 0; paid < combinations; ++paid) {
            nlohmann::json flags;
            for (int act = 1; act <= actCount(level); ++act) {
                flags[actKey(level, act)] = (acts >> static_cast<unsigned>(act - 1) & 1U) != 0;
                flags[actKey(level, act) + "Redeem"] = (paid >> static_cast<unsigned>(act - 1) & 1U) != 0;
            }
            SCOPED_TRACE(flags.dump());
            TestGame game(acts + 1, flags);
            EXPECT_TRUE(Walk(game, level).run());
        }
    }
}

void finishWithMonkey(TestGame& game, int level, std::uint32_t seed, int bouts, int mostMonkeyEvents) {
    Random random(seed);
    Monkey monkey(game, seed);
    monkey.wanders = false;
    for (int bout = 0; bout < bouts && game.timesFinished(level) == 0; ++bout) {
        if (Walk(game, level, {.mostMoves = random.between(1, 12)}).run()) break;
        monkey.play(random.between(4, mostMonkeyEvents));
    }
    if (game.timesFinished(level) == 0) Walk(game, level).run();
}

TEST_P(EveryLevel, CanBeFinishedAfterAMonkey) {
    constexpr int kBouts = 12;
    for (std::uint32_t seed = 1; seed <= seedsToTry(8); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame game(seed, {{"coins", kPlentyOfCoins}});
        finishWithMonkey(game, GetParam().level, seed, kBouts, 120);
    }
}

TEST_P(EveryLevel, SendsBackTheRightThingPutInTheWrongPlace) {
    constexpr int kFlightFrames = 12;
    constexpr float kApart = 90;
    const LevelFacts& facts = GetParam();
    for (std::uint32_t seed = 1; seed <= seedsToTry(2); ++seed) {
        std::vector<Drop> drops;
        {
            TestGame plain(seed);
            walkToDrop(plain, facts.level, INT_MAX, &drops);
        }
        TestGame game(seed);
        int probes = 0;
        // After each probe the walker puts the thing where it belongs, and the next drop is probed.
        for (int skip = 0; const auto right = walkToDrop(game, facts.level, skip); skip = 1) {
            // Of the places where the walker puts other things in this scene, the one farthest from this
            // one's.
            const auto distance = [&](const Drop& other) {
                const bool elsewhere = other.scene == right->scene && other.held != right->held &&
                                       !facts.withinOtherPlaces.contains(other.aim);
                return elsewhere ? std::hypot(other.at.x - right->at.x, other.at.y - right->at.y) : 0.0F;
            };
            const auto wrong =
                std::max_element(drops.begin(), drops.end(),
                                 [&](const Drop& a, const Drop& b) { return distance(a) < distance(b); });
            if (wrong == drops.end() || distance(*wrong) < kApart || facts.rubbed.contains(right->held))
                continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + right->held + " on " + wrong->aim +
                         " in place of " + right->aim);
            PlayStep& step = game.scene();
            const std::string request = step.nextAction;
            const int coins = step.gameScore;
            const int rewarded = step.rewardedActions;
            const nlohmann::json stored = game.stored();
            Clip* const taken = step.carry.targetObject();
            const ClipHandle thing = taken ? taken->handle() : nullptr;
            game.send(Kind::Move, wrong->at);
            game.tap(wrong->at);
            // What flies back is in sight as it lands, as it stood before it was taken, and does not come in
            // anew while a tap would already take it again.
            std::optional<float> landed;
            for (int frame = 0; frame < kFlightFrames; ++frame) {
                game.tick();
                if (!landed && thing && !step.carry.holding() && thing->isShowing())
                    landed = drawnShare(*thing);
            }
            if (landed) {
                EXPECT_GE(*landed, 0.8F * drawnShare(*thing)) << thing->path();
            }
            EXPECT_EQ(step.carry.holding(), facts.keptOnAMiss.contains(right->held));
            EXPECT_EQ(step.nextAction, request);
            EXPECT_EQ(step.gameScore, coins);
            EXPECT_EQ(step.rewardedActions, rewarded);
            EXPECT_EQ(game.stored(), stored);
            ++probes;
        }
        EXPECT_GT(probes, 0) << "nothing was put down in a wrong place";
        EXPECT_EQ(game.timesFinished(facts.level), 1);
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryLevel);

}  // namespace pinewood
