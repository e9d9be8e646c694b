#pragma once

#include "activity/activity_module.h"
#include "activity/zazezuz4/sounds.h"

namespace pinewood {

/// The module of levels 5 to 8 and their close-ups, 9 to 11.
class Zazezuz4 : public ActivityModule {
public:
    Zazezuz4(Host& host, CampingState& state, std::span<const LevelRow> levels);
};

}  // namespace pinewood
