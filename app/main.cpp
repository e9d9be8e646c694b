// The game in a window.

#include <chrono>
#include <deque>
#include <fstream>
#include <iostream>
#include <random>

#include "app/options.h"
#include "platform/input_script.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/game.h"

namespace pinewood {
namespace {

/// After a longer stall the story goes on from where it stood instead of rushing to catch up.
constexpr double kLongestCatchUp = 0.25;
/// The driver's, so that a recording replays without being told.
constexpr std::uint32_t kReplaySeed = 1;

using Script = std::deque<ScriptLine>;

Script readScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Script script;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        const auto parsed = parseScriptLine(line);
        if (!parsed)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": this is no input command");
        script.push_back(*parsed);
    }
    return script;
}

/// Sends what the script has before the next frame, and counts that frame.
void replayOneFrame(Script& script, Game& game) {
    for (; !script.empty() && script.front().ticks == 0; script.pop_front()) {
        for (const InputEvent& event : script.front().events) game.handle(event);
    }
    if (!script.empty()) --script.front().ticks;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The story advances in fixed frames, and is drawn between them as often as the display shows a picture.
void play(SdlPlatform& desktop, Game& game, double frameRate, Script script) {
    const double frameLength = 1 / frameRate;
    double frameStart = now();
    double nextPicture = frameStart;
    while (!desktop.isOver()) {
        const std::vector<InputEvent> input = desktop.takeInput(nextPicture - now());
        for (const InputEvent& event : input) {
            if (script.empty()) game.handle(event);
        }

        const double time = now();
        frameStart = std::max(frameStart, time - frameLength - kLongestCatchUp);
        for (; time - frameStart >= frameLength; frameStart += frameLength) {
            replayOneFrame(script, game);
            game.tick();
        }

        const SdlScreen& screen = desktop.screen();
        if (time < nextPicture && (screen.moved() || input.empty())) continue;
        if (!screen.isMinimised()) game.draw(static_cast<float>((time - frameStart) * frameRate));
        // While nothing moves, the next frame or input is soon enough to look again.
        nextPicture = screen.moved() && !screen.isMinimised() ? time + screen.pictureInterval()
                                                              : frameStart + frameLength;
    }
}

void run(const Options& options) {
    const Script script = options.replay.empty() ? Script{} : readScript(options.replay);
    const std::uint32_t seed =
        options.seed.value_or(options.replay.empty() ? std::random_device{}() : kReplaySeed);
    SdlPlatform desktop(options.store.empty() ? SdlPlatform::userDataDirectory() : options.store,
                        options.fullscreen);
    Game game(desktop.platform(), seed, options.frameRate);
    play(desktop, game, options.frameRate, script);
}

}  // namespace
}  // namespace pinewood

int main(int argc, char** argv) try {
    const auto options = pinewood::readOptions({argv + 1, argv + argc});
    if (!options) {
        std::cerr << pinewood::kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << pinewood::kUsage;
    } else if (options->version) {
        std::cout << "mirel-pinewood " PINEWOOD_VERSION "\n";
    } else {
        pinewood::run(*options);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "mirel-pinewood: " << error.what() << '\n';
    return 1;
}
