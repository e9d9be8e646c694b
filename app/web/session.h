#pragma once

#include "shell/game.h"

namespace pinewood {

/// The game of this page, once it has started.
Game* runningGame();

}  // namespace pinewood
