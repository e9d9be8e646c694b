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

}  // namespace

std::optional<ScriptLine> parseScriptLine(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string word;
    words >> word;
    const bool tap = word == "tap";
    const auto* command = seq::find(kCommands, tap ? "down" : std::string_view(word), &Command::word);

    ScriptLine parsed;
    if (word == "tick") {
        words >> parsed.ticks;
    } else if (command != kCommands.end()) {
        InputEvent event{command->kind};
        if (command->hasPoint) words >> event.at.x >> event.at.y;
        parsed.events.push_back(event);
        if (tap) parsed.events.push_back({Kind::Up, event.at});
    } else {
        return std::nullopt;
    }
    if (!words || words >> word || parsed.ticks < 0) return std::nullopt;
    return parsed;
}

std::string scriptLine(const InputEvent& event) {
    const Command& command = *seq::find(kCommands, event.kind, &Command::kind);
    std::ostringstream line;
    line.precision(std::numeric_limits<float>::max_digits10);
    line << command.word;
    if (command.hasPoint) line << ' ' << event.at.x << ' ' << event.at.y;
    return line.str();
}

}  // namespace pinewood
