#pragma once

#include "activity/play/effect_table.h"

namespace pinewood {

/// The effect labels of level 5 and of its first-aid close-up.
std::span<const EffectRow> level5Effects();

}  // namespace pinewood
