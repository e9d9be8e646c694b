// Level 6's effect labels.

#include "levels/level6/step2_bramblet_zoom.h"
#include "levels/zazezuz4/effects.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

/// What Mirel remarks during the search, under the labels of her poses. Each gives way to the next tap.
constexpr EffectRow kRemarks[]{
    {"nice", S::SOUND_NICE},
    {"good", S::SOUND_GOOD},
    {"genius", S::SOUND_GENIUS},
    {"superb", S::SOUND_SUPERB},
    {"no", S::SOUND_NO},
    {"focus", S::SOUND_FOCUS},
    {"no_its_not_here", S::SOUND_NO_ITS_NOT_HERE},
    {"first_find_three", S::SOUND_FIRST_FIND_THREE},
    {"first_find_star", S::SOUND_FIRST_FIND_STAR},
    {"come_on", S::SOUND_COME_ON},
    {"click_n_see", S::SOUND_CLICK_AND_SEE_OBJECT},
};

constexpr EffectRow kOtherEffects[]{
    // Mirel.
    {"yee", S::SOUND_YEAH},
    {"jump", S::SOUND_JUMP},
    {"canUHelp", S::SOUND_CNUHELP},
    {"where_is_pond", S::SOUND_WHR_IS_POND},
    {"it_wl_need_to_unlock_door", S::SOUND_IT_WILL_NEED_KEY_TO_UNLOCK_DOOR},
    // The others.
    {"where_is_pond_jas", S::SOUND_J_WHR_IS_POND},
    {"welcome_to_pond_T", S::SOUND_T_WELCOME_TO_CASTLE},
    {"its_inside_castle", S::SOUND_T_ITS_INSIDE_CASTLE},
    {"mirel_you_find_key_T", S::SOUND_T_MIREL_YOU_FIND_KEY},
    {"we_wl_get_fishing_rods_T", S::SOUND_T_V_WL_GET_FISHING_RODS},
    {"well_done_mirel_T", S::SOUND_T_WELL_DONE_MIREL},
    {"stopCelebration", S::SOUND_LAUGH, kStop},
    {"stopCelebration", S::SOUND_CLAP, kStop},
    {"stopCelebration", S::SOUND_LAUGHT, kStop},
    {"stopCelebration", S::SOUND_ALLCLAP, kStop},
    // The scene.
    {"wrong_select", S::SOUND_WRONGSELECT},
    {"obj_appeared", S::SOUND_OBJAPPEARED},
    {"hint", S::SOUND_HINT},
    {"gateOpen", S::SOUND_DOOROPEN},
    {"squirrel", S::SOUND_SQUIRREL},
    {"squirrel1", S::SOUND_SQUIRREL1},
    {"stopSquirrel", S::SOUND_SQUIRREL, kStop},
    {"stopSquirrel", S::SOUND_SQUIRREL1, kStop},
    {"puzzleDrop", S::SOUND_PUZZLE},
    {"starAppear", S::SOUND_STARAPPEAR},
    {"sparkle", S::SOUND_SPARKLE},
    {"appearInBox", S::SOUND_APPEARINBOX},
    {"partsAppear", S::SOUND_PARTAPPEAR},
};

constexpr auto kEffects = [] {
    std::array<EffectRow, std::size(kOtherEffects) + 2 * std::size(kRemarks)> rows{};
    auto row = std::copy(std::begin(kOtherEffects), std::end(kOtherEffects), rows.begin());
    for (const EffectRow& remark : kRemarks) {
        *row++ = remark;
        *row++ = {"stopRemarks", remark.sound, kStop};
    }
    return rows;
}();

}  // namespace

std::span<const EffectRow> Step2_Bramblet_Zoom::effects() {
    static const std::vector<EffectRow> all = withCampingEffects({kEffects});
    return all;
}

}  // namespace pinewood
