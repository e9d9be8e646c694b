/*
 * Turns script lines into input events and back, with one table of commands serving both
 * directions. Parsing strips the touch suffix, looks up the first word, reads its numbers and only
 * then judges the whole line. Ticks and taps have no row in the table and are handled apart.
 */
#include "platform/input_script.h"

#include <array>
#include <limits>
#include <sstream>

#include "platform/sequences.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

struct Command {
    std::string_view word;
    Kind kind;
    bool hasPoint;
};

constexpr std::array<Command, 6> kCommands{{{"down", Kind::Down, true},
                                            {"move", Kind::Move, true},
                                            {"up", Kind::Up, true},
                                            {"back", Kind::Back, false},
                                            {"deactivate", Kind::Deactivate, false},
                                            {"activate", Kind::Activate, false}}};

/// Ends the line of a pointer event that came from a touch screen.
constexpr std::string_view kFinger = " finger";

}  // namespace

std::optional<ScriptLine> parseScriptLine(std::string_view line) {
    const bool finger = line.ends_with(kFinger);
    if (finger) line.remove_suffix(kFinger.size());
    std::istringstream words{std::string(line)};
    std::string word;
    words >> word;
    const bool tap = word == "tap";
    // A tap borrows the row of "down" and gains its Up below: "tap 10 20 finger" becomes Down and
    // Up at (10, 20), both marked as touch.
    const auto* command = seq::find(kCommands, tap ? "down" : std::string_view(word), &Command::word);

    ScriptLine parsed;
    if (word == "tick") {
        words >> parsed.ticks;
    } else if (command != kCommands.end()) {
        InputEvent event{command->kind, {}, finger};
        if (command->hasPoint) words >> event.at.x >> event.at.y;
        parsed.events.push_back(event);
        if (tap) parsed.events.push_back({Kind::Up, event.at, finger});
    } else {
        return std::nullopt;
    }
    const bool pointed = command != kCommands.end() && command->hasPoint;
    // A missing or malformed number has failed the stream by now, and a further word means
    // leftover text. So "down 5", "tick 2 3", "tick -1" and "back finger" are all refused.
    if (!words || words >> word || parsed.ticks < 0 || (finger && !pointed)) return std::nullopt;
    return parsed;
}

std::string scriptLine(const InputEvent& event) {
    // The result is used unchecked, so every Kind needs a row in the table.
    const Command& command = *seq::find(kCommands, event.kind, &Command::kind);
    std::ostringstream line;
    // This many digits let a float survive the trip through text unchanged.
    line.precision(std::numeric_limits<float>::max_digits10);
    line << command.word;
    if (command.hasPoint) line << ' ' << event.at.x << ' ' << event.at.y;
    if (event.finger) line << kFinger;
    return line.str();
}

}  // namespace pinewood
