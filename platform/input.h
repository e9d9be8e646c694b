#pragma once

#include "platform/geometry.h"

namespace pinewood {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Deactivate, Activate };

    Kind kind = Kind::Move;
    Point at{};           ///< Of a pointer event, in stage units.
    bool finger = false;  ///< Of a pointer event: it came from a touch screen, where no cursor belongs.
};

}  // namespace pinewood
