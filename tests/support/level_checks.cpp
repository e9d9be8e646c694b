#include "tests/support/level_checks.h"

#include <gmock/gmock.h>

#include "activity/play/task_step.h"
#include "tools/player/monkey.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

/// So much of a line's end, which is its fading, may be lost or overlaid.
constexpr double kGraceSeconds = 0.1;
constexpr int kPlentyOfCoins = 5000;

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

TEST_P(EveryLevel, StopsItsFanfareAsItLeaves) {
    const int level = GetParam().level;
    TestGame game;
    Walk(game, level).run();
    const std::vector<Heard> heard = game.headless.sound.takeHeard();
    // The last sound of all.
    const auto fanfare = std::ranges::find(heard | std::views::reverse,
                                           level == 1 ? "SOUND_SELECTION" : "SOUND_LEVELUP", &Heard::id);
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

TEST_P(EveryLevel, CanBeFinishedAfterAMonkey) {
    constexpr int kBouts = 12;
    const int level = GetParam().level;
    for (std::uint32_t seed = 1; seed <= seedsToTry(8); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame game(seed, {{"coins", kPlentyOfCoins}});
        Random random(seed);
        Monkey monkey(game, seed);
        monkey.wanders = false;
        for (int bout = 0; bout < kBouts && game.timesFinished(level) == 0; ++bout) {
            if (Walk(game, level, {.mostMoves = random.between(1, 12)}).run()) break;
            monkey.play(random.between(4, 120));
        }
        if (game.timesFinished(level) == 0) Walk(game, level).run();
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryLevel);

}  // namespace pinewood
