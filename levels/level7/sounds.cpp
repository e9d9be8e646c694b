/*
 * Builds the camp's and the fireside's effect tables from one common set of rows, each once and
 * kept static, so that the returned spans stay valid.
 */
#include "levels/level7/sounds.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood::level7 {

std::span<const EffectRow> campEffects() {
    static const std::vector<EffectRow> all = effectsIn(SoundController_Camping::rows(), "camp");
    return all;
}

std::span<const EffectRow> firesideEffects() {
    static const std::vector<EffectRow> all = effectsIn(SoundController_Camping::rows(), "fireside");
    return all;
}

}  // namespace pinewood::level7
