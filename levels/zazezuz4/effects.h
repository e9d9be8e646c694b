#pragma once

#include <vector>

#include "activity/play/effect_table.h"

namespace pinewood {

/// A level's own effect labels, and those that levels 5 to 8 have in common.
std::vector<EffectRow> withCampingEffects(std::initializer_list<std::span<const EffectRow>> own);

}  // namespace pinewood
