#pragma once

// Input as text, one command a line: "tick N", "down X Y", "move X Y", "up X Y", "tap X Y", "back",
// "deactivate" and "activate". A pointer's line ends in " finger" where a touch screen gave it. The driver
// reads and records it, and the window replays it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace pinewood {

struct ScriptLine {
    int ticks = 0;
    std::vector<InputEvent> events{};
};

/// Nothing if the line is no such command.
std::optional<ScriptLine> parseScriptLine(std::string_view line);

/// The line that reads back as exactly this event.
std::string scriptLine(const InputEvent& event);

}  // namespace pinewood
