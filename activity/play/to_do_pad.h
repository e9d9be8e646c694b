#pragma once

#include "activity/play/play_step.h"

namespace pinewood {

/// The pad that pictures a level's acts and ticks those that are done. While it is open it takes all taps.
class ToDoPad {
public:
    /// Adds the pad on top of the scene. `closed` is called each time it has shut.
    ToDoPad(PlayStep& step, int level, std::function<void()> closed);

    bool isOpen() const { return clip().currentFrame() != 1; }
    void open();
    /// Acts on a tap on the open pad.
    void answer(std::string_view button);
    void shutAtOnce() { clip().gotoAndStop(1); }

    /// The small pad in the corner, which a level may hide for a while.
    Clip& clip() const { return *writingPad_; }

private:
    void setTicks();

    PlayStep& step_;
    int level_;
    ClipHandle writingPad_;
};

}  // namespace pinewood
