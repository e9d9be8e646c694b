// The game in a web page. The page's own script starts it, feeds it the player's input and fetches the
// modules' packages; the browser calls `turn` before each picture it shows.

#include <emscripten.h>

#include <optional>
#include <random>

#include "activity/level_host.h"
#include "activity/play/play_step.h"
#include "app/game_loop.h"
#include "app/web/session.h"
#include "platform/web/web_platform.h"

// For whoever measures how soon the program shows something; the page's own picture then gives way.
EM_JS(void, markFirstPicture, (), {
    performance.mark('first-picture');
    Module.pinewood.pictured();
});
// The page fetches the menu's music and the map's once the menu shows.
EM_JS(void, pageShowsMenu, (), {
    performance.mark('menu');
    Module.pinewood.showsMenu();
});
// The page fetches in the background once the child plays.
EM_JS(void, pagePlaying, (int level), {
    performance.mark('playing-' + level);
    Module.pinewood.playing(level);
});

extern "C" {
void pinewoodRuntime();
pinewood::ModuleClass* pinewoodModuleClass_SelectionScreen();
pinewood::ModuleClass* pinewoodModuleClass_Bramblet();
pinewood::ModuleClass* pinewoodModuleClass_Zazezuz4();
}

namespace pinewood {
namespace {

struct Session {
    WebPlatform web{{{"SelectionScreen", reinterpret_cast<void*>(pinewoodModuleClass_SelectionScreen)},
                     {"Bramblet", reinterpret_cast<void*>(pinewoodModuleClass_Bramblet)},
                     {"Zazezuz4", reinterpret_cast<void*>(pinewoodModuleClass_Zazezuz4)}}};
    std::unique_ptr<Game> game;
    std::optional<GameLoop> loop;
    bool pictured = false;
    bool menuShown = false;
    int playing = 0;  ///< The level that last took taps.
};

Session* session = nullptr;

/// The shell's content comes first; then the game starts. If it cannot, the page says why and stops.
bool started(Session& s) {
    if (s.game) return true;
    try {
        if (!s.web.modules().isAtHand("VAVClass", 0)) return false;
        s.game = std::make_unique<Game>(s.web.platform(), std::random_device{}());
    } catch (const std::exception& error) {
        emscripten_log(EM_LOG_ERROR, "mirel-pinewood: %s", error.what());
        emscripten_cancel_main_loop();
        return false;
    }
    s.loop.emplace(*s.game, s.web.screen(), GameLoop::Beat::Caller, kFramesPerSecond);
    return true;
}

/// The level whose step takes taps, or 0.
int levelInPlay(Game& game) {
    auto* const activity = dynamic_cast<LevelHost*>(game.module());
    const auto* const step = activity ? dynamic_cast<const PlayStep*>(activity->step()) : nullptr;
    return step && step->takesTaps() ? activity->progress().currentLevel : 0;
}

void turn(bool draws) {
    Session& s = *session;
    if (!started(s)) return;
    const std::vector<InputEvent> input = s.web.takeInput();
    const bool drew = s.loop->turn(steadySeconds(), input, draws);
    if (const int level = levelInPlay(*s.game); level != 0 && level != s.playing)
        pagePlaying(s.playing = level);
    if (s.game->shellState() == "menu" && !std::exchange(s.menuShown, true)) pageShowsMenu();
    if (drew && !std::exchange(s.pictured, true)) markFirstPicture();
}

}  // namespace

Game* runningGame() {
    return session ? session->game.get() : nullptr;
}

}  // namespace pinewood

extern "C" {

/// The page has passed on something that cannot wait for the next picture, such as being hidden.
EMSCRIPTEN_KEEPALIVE void pinewoodTurn() {
    pinewood::turn(false);
}

/// While the page is away (hidden, or on a phone held upright) no frame passes: the game, told first that it
/// has been deactivated, stands where it stood until the page is back.
EMSCRIPTEN_KEEPALIVE void pinewoodAway(int away) {
    pinewood::turn(false);
    if (away) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

/// Whether the back button now leaves the page: on "Time to say goodbye?", as the device's back key would
/// close the app.
EMSCRIPTEN_KEEPALIVE int pinewoodBackLeaves() {
    const pinewood::Game* const game = pinewood::runningGame();
    return game && !game->module() && game->shellState() == "exitScreen" ? 1 : 0;
}
}

int main() {
    pinewoodRuntime();
    try {
        pinewood::session = new pinewood::Session;  // NOLINT: it lasts as long as the page
    } catch (const std::exception& error) {
        emscripten_log(EM_LOG_ERROR, "mirel-pinewood: %s", error.what());
        return 1;
    }
    emscripten_set_main_loop([] { pinewood::turn(true); }, 0, false);
    return 0;
}
