#pragma once

#include "activity/play/effect_table.h"

namespace pinewood::level7 {

/// The effect labels of the riverside camp, and those of its two close-ups at the fire.
std::span<const EffectRow> campEffects();
std::span<const EffectRow> firesideEffects();

}  // namespace pinewood::level7
