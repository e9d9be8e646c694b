#pragma once

#include "app/frame_clock.h"
#include "app/replay.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/game.h"

namespace pinewood {

/// Runs a game in a window. The story advances in fixed frames, and is drawn between them as often as the
/// display shows a picture.
class GameLoop {
public:
    /// The player's own input is ignored until `replay` is over.
    GameLoop(SdlPlatform& desktop, Game& game, double framesPerSecond, Replay replay = {});

    /// Sleeps until there is input or a picture is due, and does all that is due then.
    void turn();

private:
    void runFrame();
    void draw(double time);

    SdlPlatform& desktop_;
    Game& game_;
    Replay replay_;
    FrameClock clock_;
    bool moving_ = false;
};

}  // namespace pinewood
