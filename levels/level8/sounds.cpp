// Level 8's effect labels, which the sound bank gives.

#include "levels/level8/step11_camping.h"

namespace pinewood {
std::span<const EffectRow> Step11_Camping::effects() {
    static const std::vector<EffectRow> all = effectsIn(SoundController_Camping::rows(), "level8");
    return all;
}

}  // namespace pinewood
