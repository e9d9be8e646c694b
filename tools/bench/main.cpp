// Measures the game over a recorded walk of every level, and in a real window drawn by the compositor and by
// the GPU.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "app/window_turn.h"
#include "platform/files/module_folder.h"
#include "platform/sdl/gpu_drawing.h"
#include "platform/sequences.h"
#include "shell/module.h"
#include "tools/player/scratch_directory.h"
#include "tools/walkers/walk.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 1;
constexpr int kLevels = 8;
constexpr int kStarts = 9;
constexpr double kRestSeconds = 3;
constexpr double kMebibyte = 1024 * 1024;
constexpr std::string_view kFirstPictureOnly = "--first-picture";
/// Only the window's figures, drawn both ways or, after it, only "compositor" or "GPU".
constexpr std::string_view kWindowOnly = "--window";
/// The game in its window: three runs, each of which rests on the main menu, plays into level 1 and pauses
/// it.
constexpr int kWindowRuns = 3;
constexpr int kMenuRestFrames = 125;
constexpr int kPlayFrames = 100;
constexpr double kSettleSeconds = 2;
constexpr double kLevelSettleSeconds = 1;
constexpr double kSampleSeconds = 5;

/// Where a window run stands: its size, and whether the game fills the screen to have it.
struct WindowSize {
    const char* name;
    bool fullscreen;
    double restTarget;
    double playTarget;
    double restMemory;  ///< Targets in MiB: what the game took before it drew only what changed.
    double playMemory;
    double gpuRestMemory;  ///< The same drawn by the GPU, of which the GL takes the most.
    double gpuPlayMemory;
};

constexpr std::array kWindowSizes{WindowSize{"800x480", false, 1.5, 6, 31, 53, 133, 156},
                                  WindowSize{"1920x1080", true, 5, 10, 53, 84, 155, 189}};

/// How the window is drawn: SDL's renderer that the game is made to take, and what it may cost paused. At
/// rest, the GPU may take three times what the compositor takes.
struct WindowDrawing {
    const char* name;
    const char* renderer;
    double pauseTarget;
    double restShare;
};

constexpr std::array kWindowDrawings{WindowDrawing{"compositor", "software", 0.5, 1},
                                     WindowDrawing{"GPU", "opengl", 5, 3}};

/// For a figure that has no mark to reach, only to be watched.
constexpr double kNoTarget = std::numeric_limits<double>::quiet_NaN();

void report(const char* figure, double value, double target, const char* unit) {
    if (std::isnan(target))
        return static_cast<void>(std::printf("%-56s %8.3f %8s  %-4s\n", figure, value, "", unit));
    std::printf("%-56s %8.3f %8.2f  %-4s %s\n", figure, value, target, unit, value <= target ? "" : "missed");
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

/// Starts a program that lies beside this one, named by the command's first word, with `input` as its
/// standard input and its output thrown away, and the given SDL renderer.
pid_t startBeside(std::vector<std::string> command, const fs::path& input = "/dev/null",
                  const char* renderer = "software") {
    const fs::path program = executableDirectory() / command.front();
    std::vector<char*> arguments(command.size() + 1);
    std::transform(command.begin(), command.end(), arguments.begin(),
                   [](std::string& word) { return word.data(); });
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_RENDER_DRIVER", renderer, 1);
        dup2(open(input.c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        execv(program.c_str(), arguments.data());
        _exit(EXIT_FAILURE);
    }
    return child;
}

/// Runs a program that lies beside this one, and tells how long it took.
double timeOf(std::vector<std::string> command, const fs::path& input = "/dev/null") {
    const double start = steadySeconds();
    const pid_t child = startBeside(command, input);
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
    GameLoop loop(sitting.game, sitting.desktop.screen(), GameLoop::Beat::Display, kFramesPerSecond);
    const auto rest = [&](double seconds) {
        for (const double end = steadySeconds() + seconds; steadySeconds() < end;)
            turnInWindow(loop, sitting.desktop);
    };
    rest(1);
    const std::clock_t start = std::clock();
    rest(kRestSeconds);
    report("CPU while paused",
           100 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kRestSeconds, 0.5, "%");
}

/// Thrown to leave a walk where the window's measuring begins.
struct Arrived {};

/// A recording that goes to the main menu, rests there, walks into level 1, where Mirel speaks first, and
/// after a while there leaves the window, which pauses the level.
struct Outing {
    long menuFrame = 0;
    long levelFrame = 0;
    long pauseFrame = 0;
};

Outing recordOuting(const fs::path& recording) {
    const ScratchDirectory store;
    std::ofstream script(recording);
    Player player(store.directory, kSeed);
    player.recordTo(script);
    Outing outing;
    const auto walkUntil = [&](const std::function<bool()>& arrived, long& frame) {
        player.afterFrame = [&] {
            if (arrived()) throw Arrived{};
        };
        try {
            Walk(player, 1).run();
            throw std::runtime_error("the walk to level 1 went past it");
        } catch (const Arrived&) {
            frame = player.stage().frame();
        }
        player.afterFrame = nullptr;
    };
    walkUntil([&] { return player.game.shellState() == "menu"; }, outing.menuFrame);
    player.tick(kMenuRestFrames);
    walkUntil([&] { return player.moduleState() == "game"; }, outing.levelFrame);
    player.tick(kPlayFrames);
    player.send(InputEvent::Kind::Deactivate);
    outing.pauseFrame = player.stage().frame();
    player.flushRecord();
    if (!script.flush()) throw std::runtime_error("cannot write " + recording.string());
    return outing;
}

struct ProcessSample {
    double cpu = 0;     ///< Share of one core.
    double sound = 0;   ///< Of it, the share that SDL's sound thread took.
    double memory = 0;  ///< Resident, in MiB.
};

/// The CPU seconds that a process or one of its threads has taken, from its `stat` file.
double cpuSecondsOf(const fs::path& stat, std::string* name = nullptr) {
    std::ifstream file(stat);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The name in parentheses may hold spaces; user and system time are the 12th and 13th after it.
    if (name) *name = text.substr(text.find('(') + 1, text.rfind(')') - text.find('(') - 1);
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
    if (words.size() < 13) throw std::runtime_error("the game ended before it was measured");
    return static_cast<double>(std::stoll(words[11]) + std::stoll(words[12])) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The process's own CPU time over `seconds` of wall time, and its memory at the end.
ProcessSample sampleProcess(pid_t process, double seconds) {
    const fs::path folder = fs::path("/proc") / std::to_string(process);
    const auto soundSeconds = [&] {
        double sum = 0;
        std::error_code gone;
        for (const fs::directory_entry& thread : fs::directory_iterator(folder / "task", gone)) {
            std::string name;
            try {
                const double used = cpuSecondsOf(thread.path() / "stat", &name);
                if (name.starts_with("SDLAudio")) sum += used;
            } catch (const std::exception&) {
                // A thread that has ended took nothing more.
            }
        }
        return sum;
    };
    const double start = steadySeconds();
    const double before = cpuSecondsOf(folder / "stat");
    const double soundBefore = soundSeconds();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    const double used = cpuSecondsOf(folder / "stat") - before;
    const double sound = soundSeconds() - soundBefore;
    const double elapsed = steadySeconds() - start;
    std::ifstream status(folder / "status");
    double kibibytes = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) kibibytes = std::stod(line.substr(line.find(':') + 1));
    }
    return {100 * used / elapsed, 100 * sound / elapsed, kibibytes / 1024};
}

/// The game's own program in its window, replaying the outing; at rest on the menu, in level 1, and paused.
std::array<ProcessSample, 3> measureWindowRun(const fs::path& recording, const Outing& outing,
                                              bool fullscreen, const WindowDrawing& drawing) {
    const ScratchDirectory store;
    std::vector<std::string> command{"mirel-pinewood",      "--store",  store.directory, "--seed",
                                     std::to_string(kSeed), "--replay", recording};
    if (fullscreen) command.emplace_back("--fullscreen");
    const double start = steadySeconds();
    const pid_t child = startBeside(command, "/dev/null", drawing.renderer);
    const auto waitUntil = [&](double seconds) {
        const double left = start + seconds - steadySeconds();
        if (left > 0) usleep(static_cast<useconds_t>(left * 1e6));
    };
    const auto atFrame = [](long frame) { return static_cast<double>(frame) / kFramesPerSecond; };
    std::array<ProcessSample, 3> samples;
    try {
        waitUntil(atFrame(outing.menuFrame) + kSettleSeconds);
        samples[0] = sampleProcess(child, kSampleSeconds);
        waitUntil(atFrame(outing.levelFrame) + kLevelSettleSeconds);
        samples[1] = sampleProcess(child, kSampleSeconds);
        waitUntil(atFrame(outing.pauseFrame) + kLevelSettleSeconds);
        samples[2] = sampleProcess(child, kSampleSeconds);
    } catch (...) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        throw;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return samples;
}

/// The GPU's draws in the game's window, over the outing played at four pictures a frame: a second of the
/// menu at rest and of level 1, and of each picture that drew anything.
void measureDrawCalls(const fs::path& recording, const Outing& outing) {
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    Sitting sitting;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const auto* gpu = dynamic_cast<const GpuDrawing*>(&sitting.desktop.screen().drawing());
    if (!gpu) throw std::runtime_error("there is no GPU here, not even a software GL");
    Replay replay(recording);
    constexpr std::array kFractions{0.0F, 0.25F, 0.5F, 0.75F};
    std::int64_t atRest = 0;
    std::int64_t inPlay = 0;
    std::vector<double> pictures;
    std::vector<double> redrawn;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(sitting.desktop.screen().window()), &width, &height);
    while (!replay.isOver()) {
        sitting.runFrame(replay);
        const long frame = sitting.game.stage().frame();
        for (const float fraction : kFractions) {
            const std::int64_t before = gpu->drawCalls();
            const std::int64_t pixels = gpu->redrawn();
            sitting.game.draw(fraction);
            const std::int64_t calls = gpu->drawCalls() - before;
            if (calls > 0) pictures.push_back(static_cast<double>(calls));
            if (gpu->redrawn() > pixels)
                redrawn.push_back(100.0 * static_cast<double>(gpu->redrawn() - pixels) / (width * height));
            if (frame > outing.menuFrame && frame <= outing.menuFrame + kMenuRestFrames) atRest += calls;
            if (frame > outing.levelFrame && frame <= outing.pauseFrame) inPlay += calls;
        }
    }
    const auto perSecond = [](std::int64_t calls, long frames) {
        return static_cast<double>(calls) * kFramesPerSecond / static_cast<double>(frames);
    };
    report("GPU draw calls a second, main menu at rest", perSecond(atRest, kMenuRestFrames), 300, "");
    report("GPU draw calls a second, level 1", perSecond(inPlay, outing.pauseFrame - outing.levelFrame),
           kNoTarget, "");
    report("GPU draw calls a picture drawn, median", percentile(pictures, 0.5), kNoTarget, "");
    report("GPU share of the window drawn again a picture, median", percentile(redrawn, 0.5), kNoTarget, "%");
}

/// `only` names one way of drawing to measure, or is empty for both.
void measureWindow(std::string_view only = {}) {
    const ScratchDirectory scratch;
    const fs::path recording = scratch.directory / "outing";
    const Outing outing = recordOuting(recording);
    if (only.empty()) measureDrawCalls(recording, outing);
    for (const WindowSize& size : kWindowSizes) {
        double compositorRest = 0;
        for (const WindowDrawing& drawing : kWindowDrawings) {
            if (!only.empty() && only != drawing.name) continue;
            std::array<std::vector<double>, 8> figures;
            for (int run = 0; run < kWindowRuns; ++run) {
                const auto [rest, play, pause] =
                    measureWindowRun(recording, outing, size.fullscreen, drawing);
                const std::array values{rest.cpu,    play.cpu,   pause.cpu,  rest.memory,
                                        play.memory, rest.sound, play.sound, pause.sound};
                for (std::size_t i = 0; i < values.size(); ++i) figures.at(i).push_back(values.at(i));
            }
            const std::string window = std::string(", ") + size.name + ", " + drawing.name;
            const bool gpu = std::string_view(drawing.renderer) != "software";
            const double rest = percentile(figures[0], 0.5);
            if (compositorRest == 0) compositorRest = rest;
            report(("CPU, main menu at rest" + window).c_str(), rest,
                   drawing.restShare == 1 ? size.restTarget : drawing.restShare * compositorRest, "%");
            report("  of it the sound's thread", percentile(figures[5], 0.5), kNoTarget, "%");
            report(("CPU, level 1 while Mirel speaks" + window).c_str(), percentile(figures[1], 0.5),
                   size.playTarget, "%");
            report("  of it the sound's thread", percentile(figures[6], 0.5), kNoTarget, "%");
            report(("CPU, level 1 paused" + window).c_str(), percentile(figures[2], 0.5), drawing.pauseTarget,
                   "%");
            report("  of it the sound's thread", percentile(figures[7], 0.5), kNoTarget, "%");
            report(("resident memory, main menu" + window).c_str(), percentile(figures[3], 0.5),
                   gpu ? size.gpuRestMemory : size.restMemory, "MiB");
            report(("resident memory, level 1" + window).c_str(), percentile(figures[4], 0.5),
                   gpu ? size.gpuPlayMemory : size.playMemory, "MiB");
        }
    }
}

/// Reads the largest module's package as a level's start does, checked whole, each time afresh.
void measureModuleLoad() {
    fs::path largest;
    for (const auto& file : fs::directory_iterator(executableDirectory())) {
        if (file.path().extension() == ".pack" &&
            (largest.empty() || file.file_size() > fs::file_size(largest)))
            largest = file.path();
    }
    std::vector<double> loads(kStarts);
    std::generate(loads.begin(), loads.end(), [&] {
        ModuleFolder folder(largest.parent_path());
        Library library;
        const double start = steadySeconds();
        library.addPackage(folder.package(largest.stem().string()));
        return steadySeconds() - start;
    });
    report(("reading the package " + largest.filename().string() + ", median").c_str(),
           percentile(loads, 0.5), 0.03, "s");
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
    std::printf("%-56s %8s %8s\n", "figure", "measured", "to reach");
    if ((argc == 2 || argc == 3) && argv[1] == kWindowOnly) {
        measureWindow(argc == 3 ? argv[2] : "");
        return 0;
    }
    const ScratchDirectory scratch;
    const fs::path recording = scratch.directory / "story";
    measureStart();
    measureModuleLoad();
    recordStory(recording);
    measureStory(recording);
    measurePause(recording);
    measureWindow();
    measureSize();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pinewood-bench: " << error.what() << '\n';
    return 1;
}
