// Level 6's effect labels, which the sound bank gives.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
std::span<const EffectRow> Step2_Bramblet_Zoom::effects() {
    static const std::vector<EffectRow> all = effectsIn(SoundController_Camping::rows(), "level6");
    return all;
}

}  // namespace pinewood
