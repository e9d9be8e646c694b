#pragma once

#include <SDL.h>

#include "tests/platform/scratch.h"

namespace pinewood {

/// The real mixer, playing into the file `sound` of the test's directory.
class DiskMixer : public Scratch {
protected:
    DiskMixer() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (directory / "sound").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    ~DiskMixer() override { SDL_Quit(); }
};

}  // namespace pinewood
