/*
 * Turns one line of text into one JSON reply by driving the Player. answer() gives the line to
 * run(), which tries it first as script input and then as a command word, and the other methods
 * build the replies. An exception from any of them becomes the key "error", so a session can go on
 * after a bad line.
 */
#include "tools/drive/driver.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/input_script.h"
#include "tools/walkers/walk.h"

namespace pinewood {

using nlohmann::json;

json Driver::answer(const std::string& line) {
    json reply;
    try {
        reply = run(line);
    } catch (const std::exception& error) {
        reply = {{"error", error.what()}};
    }
    // Asked after every command, failed or not. An earlier error is kept and joined, as in "bad
    // command: x; missing content: y".
    for (const std::string& missing : player_.stage().takeMissing()) {
        reply["error"] = (reply.contains("error") ? reply["error"].get<std::string>() + "; " : "") +
                         "missing content: " + missing;
    }
    return reply;
}

json Driver::run(const std::string& line) {
    if (const auto input = parseScriptLine(line)) {
        // Events go in before the ticks, so the frames that follow already see them.
        for (const InputEvent& event : input->events) player_.send(event);
        player_.tick(input->ticks);
        return {{"frame", player_.stage().frame()}};
    }

    std::istringstream words(line);
    std::string command;
    std::string argument;
    // Takes the whole rest of the line, so a file name may contain spaces.
    std::getline(words >> command >> std::ws, argument);
    // For an empty argument find_last_not_of gives npos, and npos + 1 wraps to 0, so nothing is
    // left and nothing throws.
    argument.erase(argument.find_last_not_of(" \t\r") + 1);
    // Both branches can fall through to the throw: "state now" and a bare "walk" are bad commands.
    if (argument.empty()) {
        if (command == "state") return state();
        if (command == "targets") return targets();
        if (command == "heard") return heard();
    } else if (command == "walk") {
        return walk(argument);
    } else if (command == "shot") {
        player_.saveShot(argument);
        return {{"frame", player_.stage().frame()}, {"file", argument}};
    }
    throw std::invalid_argument("bad command: " + line);
}

json Driver::state() {
    // Null outside a level, which gives "" and false below. Coins that are not shown become JSON
    // null, not 0.
    const PlayStep* step = player_.step();
    const std::optional<int> coins = player_.coinsShown();
    return {{"frame", player_.stage().frame()},
            {"shell", player_.game.shellState()},
            {"module", player_.moduleState()},
            {"level", player_.level()},
            {"nextAction", step ? step->nextAction : ""},
            {"busy", step && step->busy},
            {"coins", coins ? json(*coins) : json()}};
}

json Driver::targets() {
    json list = json::array();
    for (const auto& [clip, at] : player_.targets()) {
        // A clip that hangs over the edge reports only its part on the stage. The keys x and y are
        // the tap point, which need not be the middle of this box.
        const Rect box = clip->bounds().intersected(kStageRect);
        list.push_back({{"name", clip->name},
                        {"path", clip->path()},
                        {"left", std::lround(box.x)},
                        {"top", std::lround(box.y)},
                        {"w", std::lround(box.w)},
                        {"h", std::lround(box.h)},
                        {"x", std::lround(at.x)},
                        {"y", std::lround(at.y)}});
    }
    return {{"targets", list}};
}

json Driver::heard() {
    json list = json::array();
    for (const auto& sound : player_.headless.sound.takeHeard()) {
        json entry{{"frame", sound.frame}, {"id", sound.id}, {"seconds", sound.seconds}};
        // The key is left out, not null, when there is no value.
        if (sound.played) entry["played"] = *sound.played;
        if (!sound.speaker.empty()) entry["speaker"] = sound.speaker;
        list.push_back(entry);
    }
    return {{"heard", list}};
}

json Driver::walk(const std::string& level) {
    // Exactly one digit passes, so "12" and "-1" are refused and the subtraction below gives 0 to
    // 9.
    if (level.size() != 1 || level[0] < '0' || level[0] > '9')
        throw std::invalid_argument("there is no level " + level);
    const long firstFrame = player_.stage().frame();
    // Frames and actions count over the player's whole life, so the reply gives differences.
    const int formerActions = player_.actions();
    WalkOptions options{.dawdle = dawdle_};
    if (!shots_.empty()) options.beforeMove = [this](const std::string& aim) { saveWalkShot(aim); };
    Walk(player_, level[0] - '0', options).run();
    return {{"frames", player_.stage().frame() - firstFrame}, {"actions", player_.actions() - formerActions}};
}

void Driver::saveWalkShot(const std::string& aim) {
    std::ostringstream name;
    // The twelfth picture, taken in level 3, begins "level3-012-". The count runs on across walks,
    // so a second walk does not overwrite the pictures of the first.
    name << "level" << levelOf(player_.level()) << '-' << std::setfill('0') << std::setw(3) << ++shotCount_
         << '-' << aim << ".png";
    std::filesystem::create_directories(shots_);
    player_.saveShot(shots_ / name.str());
    // What a tap could reach in that picture, one line a picture.
    std::ofstream(shots_ / "targets.txt", std::ios::app)
        << name.str() << ' ' << targets()["targets"].dump() << '\n';
}

}  // namespace pinewood
