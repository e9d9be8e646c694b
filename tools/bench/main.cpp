// Measures the game in a real window with software drawing, over a recorded walk of every level.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/game_loop.h"
#include "platform/sequences.h"
#include "shell/module.h"
#include "tools/player/scratch_directory.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 1;
constexpr int kLevels = 8;
constexpr int kStarts = 9;
constexpr double kRestSeconds = 3;
constexpr double kMebibyte = 1024 * 1024;
constexpr std::string_view kFirstPictureOnly = "--first-picture";

void report(const char* figure, double value, double target, const char* unit) {
    std::printf("%-36s %8.3f %8.2f  %-4s %s\n", figure, value, target, unit, value <= target ? "" : "missed");
}

double percentile(std::vector<double> values, double share) {
    seq::sort(values);
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

rusage usage() {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return used;
}

/// Runs a program that lies beside this one, and tells how long it took.
double timeOf(std::vector<std::string> command, const fs::path& input = "/dev/null") {
    const fs::path program = executableDirectory() / command.front();
    std::vector<char*> arguments(command.size() + 1);
    std::transform(command.begin(), command.end(), arguments.begin(),
                   [](std::string& word) { return word.data(); });
    const double start = steadySeconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(input.c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        execv(program.c_str(), arguments.data());
        _exit(EXIT_FAILURE);
    }
    int status = -1;
    waitpid(child, &status, 0);
    if (status != 0) throw std::runtime_error(command.front() + " failed");
    return steadySeconds() - start;
}

/// The game in its window, fed with a recording as fast as it will go.
struct Sitting {
    ScratchDirectory store;
    SdlPlatform desktop{store.directory, false};
    Game game{desktop.platform(), kSeed};

    void runFrame(Replay& replay) {
        desktop.takeInput(0);
        for (const InputEvent& event : replay.takeFrame()) game.handle(event);
        game.tick();
    }
    std::string state() const { return game.module() ? game.module()->gameState() : ""; }
};

void measureStart() {
    const ScratchDirectory store;
    std::vector<double> starts(kStarts);
    std::generate(starts.begin(), starts.end(), [&] {
        return timeOf({"pinewood-bench", std::string(kFirstPictureOnly), store.directory});
    });
    report("start to first picture, median", percentile(starts, 0.5), 0.1, "s");
}

void recordStory(const fs::path& recording) {
    const ScratchDirectory store;
    const fs::path commands = store.directory / "commands";
    for (int level = 1; level <= kLevels; ++level)
        std::ofstream(commands, std::ios::app) << "walk " << level << '\n';
    const double seconds = timeOf({"pinewood-drive", "--store", store.directory, "--seed",
                                   std::to_string(kSeed), "--record", recording},
                                  commands);
    report("the whole story in the driver", seconds, 5, "s");
}

void measureStory(const fs::path& recording) {
    Sitting sitting;
    Replay replay(recording);
    std::vector<double> pictures;
    double longestEntry = 0;
    long blocksRead = 0;
    while (!replay.isOver()) {
        const std::string before = sitting.state();
        const long blocksBefore = usage().ru_inblock;
        const double start = steadySeconds();
        sitting.runFrame(replay);
        const double ticked = steadySeconds();
        sitting.game.draw(0);
        pictures.push_back((steadySeconds() - ticked) * 1000);
        if (sitting.state() != before) longestEntry = std::max(longestEntry, steadySeconds() - start);
        if (before == "game") blocksRead += usage().ru_inblock - blocksBefore;
    }
    const auto record = nlohmann::json::parse(std::ifstream(sitting.store.directory / "20176.json"));
    if (!record.value("isLevel8Played", false)) throw std::runtime_error("the replay lost its way");

    report("entering a level or screen, longest", longestEntry, 0.2, "s");
    report("read from disk during levels", static_cast<double>(blocksRead) / 2, 0, "KiB");
    report("drawing a picture, mean",
           std::reduce(pictures.begin(), pictures.end()) / static_cast<double>(pictures.size()), 4, "ms");
    report("drawing a picture, 99th percentile", percentile(pictures, 0.99), 12, "ms");
    report("peak resident memory", static_cast<double>(usage().ru_maxrss) / 1024, 100, "MiB");
}

void measurePause(const fs::path& recording) {
    Sitting sitting;
    Replay replay(recording);
    while (sitting.state() != "game" && !replay.isOver()) sitting.runFrame(replay);
    sitting.game.handle({InputEvent::Kind::Deactivate, {}});
    GameLoop loop(sitting.desktop, sitting.game, kFramesPerSecond);
    const auto rest = [&](double seconds) {
        for (const double end = steadySeconds() + seconds; steadySeconds() < end;) loop.turn();
    };
    rest(1);
    const std::clock_t start = std::clock();
    rest(kRestSeconds);
    report("CPU while paused",
           100 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kRestSeconds, 2, "%");
}

void measureSize() {
    std::ifstream files(executableDirectory() / "installed_files.txt");
    std::uintmax_t bytes = 0;
    for (std::string file; std::getline(files, file);) bytes += fs::file_size(file);
    report("installed size", static_cast<double>(bytes) / kMebibyte, 60, "MiB");
}

}  // namespace
}  // namespace pinewood

int main(int argc, char** argv) try {
    using namespace pinewood;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc == 3 && argv[1] == kFirstPictureOnly) {
        SdlPlatform desktop(argv[2], false);
        Game game(desktop.platform(), kSeed);
        game.draw(0);
        _exit(EXIT_SUCCESS);
    }
    const ScratchDirectory scratch;
    const fs::path recording = scratch.directory / "story";
    std::printf("%-36s %8s %8s\n", "figure", "measured", "to reach");
    measureStart();
    recordStory(recording);
    measureStory(recording);
    measurePause(recording);
    measureSize();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pinewood-bench: " << error.what() << '\n';
    return 1;
}
