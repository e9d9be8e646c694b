#pragma once

#include <deque>
#include <filesystem>

#include "platform/input_script.h"

namespace pinewood {

/// Recorded input, handed out frame by frame.
class Replay {
public:
    /// One that is over already.
    Replay() = default;
    /// Throws std::runtime_error, which names the first bad line.
    explicit Replay(const std::filesystem::path& file);

    bool isOver() const { return lines_.empty(); }
    /// The input that comes before the next frame.
    std::vector<InputEvent> takeFrame();

private:
    std::deque<ScriptLine> lines_;
};

}  // namespace pinewood
