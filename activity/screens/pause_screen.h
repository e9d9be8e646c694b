#pragma once

#include "stage/clip.h"

namespace pinewood {

class ActivityModule;

/// The overlay of a paused level: resume, home, and the two sound switches.
class PauseScreen : public Clip {
public:
    explicit PauseScreen(ActivityModule& module);

private:
    void handleClick(const std::string& tapped);
    /// The cursor shows for a mouse, and not under a finger.
    void showHand();

    ActivityModule& module_;
};

}  // namespace pinewood
