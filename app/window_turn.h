#pragma once

#include "app/game_loop.h"
#include "platform/sdl/sdl_platform.h"

namespace pinewood {

/// A turn of the loop in the desktop's window, which sleeps until there is input or a picture is due. A
/// minimised window is not drawn.
inline void turnInWindow(GameLoop& loop, SdlPlatform& desktop) {
    const std::vector<InputEvent> input = desktop.takeInput(loop.nextPicture() - steadySeconds());
    loop.turn(steadySeconds(), input, !desktop.screen().isMinimised());
}

}  // namespace pinewood
