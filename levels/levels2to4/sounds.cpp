// The effect labels of levels 2 to 4.

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr std::array kRemarks{
    S::SOUND_COMEON,
    S::SOUND_HURRYUP,
    S::SOUND_GRRR,
    S::SOUND_FOCUS,
    S::SOUND_TRYAGN,
    S::SOUND_LIAM_PLZ_HELP_ME,
    S::SOUND_COME_ON_BE_QUICK,
    S::SOUND_COME_ON_BE_QUICK_JAS,
    S::SOUND_COME_ON_BE_QUICK_JACK,
    S::SOUND_COLLECT_THE_TRASH,
    S::SOUND_COLLECT_THE_TRASH_JAS,
    S::SOUND_COLLECT_THE_TRASH_JACK,
    S::SOUND_WELL_DONE_JAS,
    S::SOUND_AWESOME_JACK,
};

}  // namespace

std::span<const EffectRow> Step3_Bramblet::effects() {
    static const std::vector<EffectRow> rows = effectsIn(S::rows(), "level2");
    return rows;
}

void Step3_Bramblet::stopSounds() {
    for (const SoundId remark : kRemarks) sounds().stopSound(remark);
}

}  // namespace pinewood
