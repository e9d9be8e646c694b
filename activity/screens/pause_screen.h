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

    ActivityModule& module_;
};

}  // namespace pinewood
