// Only in the build that the browser tests play: tells the page's test what the game shows and where a tap
// reaches it, as the driver does. It reads the game and changes nothing.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "activity/level_host.h"
#include "activity/play/task_step.h"
#include "app/web/session.h"
#include "levelmap/selection_screen.h"
#include "shell/vav_class.h"
#include "stage/reach.h"

namespace pinewood {
namespace {

using nlohmann::json;

json pointOf(std::optional<Point> at) {
    return at ? json::array({at->x, at->y}) : json();
}

/// What the menu says about the progress, if anything.
std::string notice(Game& game) {
    std::string text;
    anyShowing(game.stage().root(), [&](Clip& clip) {
        if (clip.name == "notice") text = clip.text();
        return !text.empty();
    });
    return text;
}

/// Whether the music of what shows sounds: the level's, the map's, or on the menu the shell's.
bool musicSounds(Game& game) {
    if (auto* const activity = dynamic_cast<LevelHost*>(game.module()))
        return activity->soundController().isMusicPlaying();
    if (auto* const map = dynamic_cast<SelectionScreen*>(game.module()))
        return map->soundController.isMusicPlaying();
    for (const ClipHandle& child : game.stage().root().children()) {
        if (auto* const shell = dynamic_cast<VAVClass*>(child.get()))
            return !game.module() && shell->isMusicPlaying();
    }
    return false;
}

json state(Game& game) {
    auto* const activity = dynamic_cast<LevelHost*>(game.module());
    const std::string module = game.module() ? game.module()->gameState() : "";
    auto* const step = activity ? dynamic_cast<PlayStep*>(activity->step()) : nullptr;
    const auto* const tasks = dynamic_cast<const TaskStep*>(step);
    Stage& stage = game.stage();
    json played = json::array();
    json acts = json::array();
    if (game.module()) {
        for (int level = 1; level <= kLevelCount; ++level) {
            const auto& flags = game.module()->host().progress.levels[level];
            played.push_back(flags.isPlayed);
            acts.push_back(flags.actsDone());
        }
    }
    return {{"shell", game.shellState()},
            {"module", module},
            {"activity", activity != nullptr},
            {"level", step || module == "play" ? activity->progress().currentLevel : 0},
            {"paused", activity && activity->state().Paused},
            {"step", step != nullptr},
            {"takesTaps", step && step->takesTaps()},
            {"speaking", stage.speech.anyLineSounds(stage.seconds())},
            {"music", musicSounds(game)},
            {"holding", step && step->carry.holding()},
            {"panelUp", tasks && tasks->panel.isUp()},
            {"padOpen", tasks && tasks->pad.isOpen()},
            {"played", played},
            {"acts", acts},
            {"notice", notice(game)},
            {"frame", stage.frame()}};
}

/// A clip of the level's scene by its path.
json scenePart(Game& game, const std::string& path) {
    auto* const activity = dynamic_cast<LevelHost*>(game.module());
    Clip* const clip = activity && activity->step() ? activity->step()->find(path) : nullptr;
    if (!clip) return {};
    return {{"label", clip->isShowing() ? clip->currentLabel() : ""},
            {"at", pointOf(reachablePoint(game.stage(), *clip))},
            {"centre", pointOf(clip->bounds().intersected(kStageRect).centre())}};
}

/// The frontmost showing clip of that name that a tap reaches.
json target(Game& game, const std::string& name) {
    std::optional<Point> at;
    anyShowing(game.stage().root(), [&](Clip& clip) {
        if (clip.name == name) at = reachablePoint(game.stage(), clip);
        return at.has_value();
    });
    return pointOf(at);
}

/// The box on the stage of every showing clip whose name matches the pattern, whatever its case.
json boxes(Game& game, const std::string& pattern) {
    const std::regex names(pattern, std::regex::icase);
    json found = json::array();
    anyShowing(game.stage().root(), [&](Clip& clip) {
        const Rect box = clip.bounds();
        if (std::regex_search(clip.name, names) && !box.empty())
            found.push_back({{"name", clip.name}, {"box", {box.x, box.y, box.w, box.h}}});
        return false;
    });
    return found;
}

json answer(const std::string& request) {
    Game* const game = runningGame();
    if (!game) return {};
    std::istringstream words(request);
    std::string verb;
    std::string argument;
    words >> verb >> argument;
    if (verb == "state") return state(*game);
    if (verb == "find") return scenePart(*game, argument);
    if (verb == "target") return target(*game, argument);
    if (verb == "boxes") return boxes(*game, argument);
    return {};
}

}  // namespace
}  // namespace pinewood

extern "C" EMSCRIPTEN_KEEPALIVE const char* pinewoodHook(const char* request) {
    static std::string reply;
    reply = pinewood::answer(request).dump();
    return reply.c_str();
}
