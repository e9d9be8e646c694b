#pragma once

#include <string_view>

#include "shell/progress.h"

namespace pinewood {

/// An act that the next-task card can offer.
struct NextTask {
    int level;
    int act;
    std::string_view title;
    int price;
    int afterAct;  ///< The finished act whose payment flag is set.
};

/// The level's first act that is not done; null if no card leads to it.
const NextTask* nextTaskOf(int level, const LevelFlags& flags);

}  // namespace pinewood
