// The game in a window.

#include <SDL.h>

#include <iostream>
#include <optional>
#include <random>
#include <string_view>

#include "app/options.h"
#include "app/window_turn.h"

namespace pinewood {
namespace {

/// The driver's, so that a recording replays without being told.
constexpr std::uint32_t kReplaySeed = 1;

void run(const Options& options) {
    Replay replay = options.replay.empty() ? Replay() : Replay(options.replay);
    const std::uint32_t seed =
        options.seed.value_or(options.replay.empty() ? std::random_device{}() : kReplaySeed);
    SdlPlatform desktop(options.store.empty() ? SdlPlatform::userDataDirectory() : options.store,
                        options.fullscreen);
    std::optional<Game> game;
    try {
        game.emplace(desktop.platform(), seed, options.frameRate);
    } catch (const std::runtime_error& error) {
        // Whoever started it from a menu sees no terminal. A window without a display has nowhere to show it.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (driver != "dummy" && driver != "offscreen")
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mirel Pinewood cannot start", error.what(),
                                     nullptr);
        throw;
    }
    GameLoop loop(*game, desktop.screen(), GameLoop::Beat::Display, options.frameRate, std::move(replay));
    while (!desktop.isOver()) turnInWindow(loop, desktop);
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
