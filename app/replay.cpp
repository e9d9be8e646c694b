/*
 * Reads a whole recording at once, then hands out its events by counting down the ticks of the
 * front line, one per call of takeFrame.
 */
#include "app/replay.h"

#include <fstream>

namespace pinewood {

Replay::Replay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in || is_directory(file)) throw std::runtime_error("cannot read " + file.string());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        const auto parsed = parseScriptLine(line);
        if (!parsed) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": this is no input command");
        }
        lines_.push_back(*parsed);
    }
}

std::vector<InputEvent> Replay::takeFrame() {
    std::vector<InputEvent> events;
    // A line with 2 ticks waits through two calls and comes out in the third. Lines with 0 ticks
    // behind it come out in that same call.
    for (; !isOver() && lines_.front().ticks == 0; lines_.pop_front()) {
        events.insert(events.end(), lines_.front().events.begin(), lines_.front().events.end());
    }
    if (!isOver()) --lines_.front().ticks;
    return events;
}

}  // namespace pinewood
