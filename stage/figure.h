#pragma once

#include <string>

namespace pinewood {

/// Which puppet a clip shows, and what that puppet does.
struct Figure {
    std::string rig;
    std::string motion;
};

}  // namespace pinewood
