// The game as a whole.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/input_script.h"
#include "tests/support/test_game.h"

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer brings its own allocator, whose blocks mallinfo2 does not count, so its runtime
// is asked instead.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace pinewood {
namespace {

void walkTheStory(Player& game) {
    for (int level = 1; level <= kLevelCount; ++level) Walk(game, level).run();
}

std::size_t allocatedBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(Story, IsPlayedFromAnEmptyStoreOnTheCoinsThatItGives) {
    for (const std::uint32_t seed : {1U, 2U}) {
        TestGame game(TestGame::FirstRun{}, seed);
        std::set<std::string> screens;
        // Looked at after every frame, because a popup may come and go in the middle of a walk.
        game.afterFrame = [&] { screens.insert(game.moduleState()); };
        walkTheStory(game);
        game.tickUntil([&] { return game.moduleState() == "explorePatch"; });

        EXPECT_TRUE(screens.contains("bonusPopup"));
        EXPECT_FALSE(screens.contains("playLevelsMsg")) << "the coins ran out";
        for (int level = 1; level <= kLevelCount; ++level) {
            EXPECT_EQ(game.timesFinished(level), 1);
            EXPECT_EQ(game.stored()["starArray"][level], actCount(level));
        }
    }
}

/// What a game let be heard, each with its frame, and what it saved.
std::pair<std::vector<std::string>, nlohmann::json> outcome(TestGame& game) {
    std::vector<std::string> heard;
    for (const Heard& sound : game.headless.sound.takeHeard())
        heard.push_back(std::to_string(sound.frame) + " " + sound.id);
    return {heard, game.stored()};
}

TEST(Story, TheSameSeedStoreAndInputGiveTheSameGame) {
    constexpr std::uint32_t kSeed = 5;
    const nlohmann::json store{{"coins", 9000}, {"L6A1", true}};
    std::ostringstream script;
    TestGame walked(kSeed, store);
    walked.recordTo(script);
    for (const int level : {6, 2}) Walk(walked, level).run();
    walked.flushRecord();

    TestGame replayed(kSeed, store);
    std::istringstream lines(script.str());
    for (std::string line; std::getline(lines, line);) {
        const std::optional<ScriptLine> input = parseScriptLine(line);
        ASSERT_TRUE(input) << line;
        // All events of a line go in before its ticks, so that each is met in the same frame as
        // when it was recorded.
        for (const InputEvent& event : input->events) replayed.send(event);
        replayed.tick(input->ticks);
    }
    EXPECT_EQ(replayed.stage().frame(), walked.stage().frame());
    EXPECT_EQ(outcome(replayed), outcome(walked));
    // Two games in which nothing happened would agree as well, so the replay must also have
    // finished a level.
    EXPECT_EQ(replayed.timesFinished(2), 1);
}

TEST(Story, PlayedFiveTimesDoesNotGrowTheMemory) {
    constexpr std::size_t kSlack = 65536;
    TestGame game;
    std::vector<std::size_t> allocated;
    for (int play = 0; play < 5; ++play) {
        walkTheStory(game);
        game.heardIds();
        allocated.push_back(allocatedBytes());
    }
    // The first two plays may fill what is then kept, so the second is the measure: the three
    // after it may together add less than 64 KiB.
    EXPECT_LT(allocated.back(), allocated[1] + kSlack);
}

/// Plays on, and writes to the pipe each count of stars that has been saved.
[[noreturn]] void playAndTell(const TestStore& store, std::uint32_t seed, int pipe) {
    Player game(store.directory, seed);
    // No real count is -1, so the first one is told even if it is 0. That tells the parent that
    // play has begun.
    int told = -1;
    game.afterFrame = [&] {
        if (!game.activity()) return;
        const int stars = game.activity()->progress().starsCnt;
        // The child is a fork of the test process, and `_exit` leaves without running the handlers
        // it inherited.
        if (std::exchange(told, stars) != stars && write(pipe, &stars, sizeof stars) < 0) _exit(1);
    };
    // The seed also picks the first level: seed 1 begins with level 2, seed 2 with level 3, and
    // after the last it goes round to 1.
    for (std::uint32_t turn = seed;; ++turn) Walk(game, 1 + static_cast<int>(turn % kLevelCount)).run();
}

TEST(Story, KilledAtAnyMomentKeepsEverySavedAct) {
    // One store serves all the rounds, so each game starts from what the killed one before it left
    // behind.
    const TestStore store(nlohmann::json{{"coins", 9000}});
    Random random(1);
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        const pid_t child = fork();
        if (child == 0) playAndTell(store, seed, ends[1]);
        // The parent must give up its own writing end, or the reading loop below would wait for an
        // end of file that cannot come.
        close(ends[1]);

        int stars = 0;
        // Waits for the first count, so that the kill, up to 0.15 seconds later, falls into play
        // and not into the start. No bytes would mean that the child ended first.
        ASSERT_GT(read(ends[0], &stars, sizeof stars), 0);
        usleep(static_cast<useconds_t>(random.between(0, 150'000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "it ended by itself, seed " << seed;
        // Counts sent before the kill are still in the pipe. The loop reads them all and leaves
        // the last in `stars`, since a read at the end changes nothing.
        while (read(ends[0], &stars, sizeof stars) > 0) {
        }
        close(ends[0]);
        // Not equal, because the child may have saved a further star and been killed before it
        // could tell.
        EXPECT_GE(store.stored()["stars"], stars);
    }
}

}  // namespace
}  // namespace pinewood
