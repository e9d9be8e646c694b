/*
 * Builds level 5's effect rows once; the static vector keeps the returned span valid.
 */
#include "levels/level5/sounds.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood {
std::span<const EffectRow> level5Effects() {
    static const std::vector<EffectRow> all = effectsIn(SoundController_Camping::rows(), "level5");
    return all;
}

}  // namespace pinewood
