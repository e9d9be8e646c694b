#include "levels/level5/sounds.h"

#include "activity/zazezuz4/sounds.h"
#include "levels/zazezuz4/effects.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

constexpr EffectRow kEffects[]{
    // Mirel.
    {"stopLaugh", S::SOUND_LAUGH, kStop},
    {"nice", S::SOUND_NICE},
    {"good", S::SOUND_GOOD},
    {"genius", S::SOUND_GENIUS},
    {"jack_stumbled", S::SOUND_JACK_STUMBLED},
    {"can_i_gv_firstAid", S::SOUND_CAN_I_GIVE_FIRSTAID_TO_JACK},
    {"clean_wound_before_firtsaid", S::SOUND_CLEAN_WOUND_B4_FIRSTAID},
    {"this_is_too_thin", S::SOUND_THIS_IS_TOO_THIN},
    {"weAreTheBest", S::SOUND_VRBEST},
    // Her friends.
    {"shock_jas", S::SOUND_J_SHOCK},
    {"lets_collect_wood_quickly", S::SOUND_J_LETS_COLLECT_WOOD_QUICKLY},
    {"shock_liam", S::SOUND_L_SHOCK},
    {"jackFall", S::SOUND_FALLJC},
    // The teacher.
    {"hi_friends", S::SOUND_T_HI_FRIENDS_LETS_COLLECT_WOOD},
    {"shock_teacher", S::SOUND_T_SHOCK},
    {"dnt_cry", S::SOUND_DNT_CRY},
    {"okTeacher", S::SOUND_OKT},
    {"please_help_mirel_in_giving_firstaid", S::SOUND_PLZ_HELP_MIREL_IN_FIRSTAID},
    {"good_job_mirel", S::SOUND_T_GOOD_JOB_MIREL},
    {"lets_collect_wood", S::SOUND_T_LETS_COLLECT_WOOD},
    {"girls_collected_more", S::SOUND_T_GIRLS_COLLECTED_MORE_WOOD},
    // All together.
    {"kidsHurray", S::SOUND_KIDS_HURRAY},
    {"hurrayGirls", S::SOUND_HURRAYGIRLS},
    {"stopAllClap", S::SOUND_ALLCLAP, kStop},
    // The scene.
    {"syrupDrop", S::SOUND_SYRUPDROP},
    {"throwStick", S::SOUND_THROWPOLE},
    {"woodDrop1", S::SOUND_WOODTHROW},
    {"woodDrop2", S::SOUND_WOODTHROW2},
    {"woodDrop3", S::SOUND_WOODTHROW3},
    {"woodDrop4", S::SOUND_WOODTHROW4},
    {"woodDrop5", S::SOUND_WOODTHROW5},
    {"woodDrop6", S::SOUND_WOODTHROW6},
    {"woodDrop7", S::SOUND_WOODTHROW7},
};

}  // namespace

std::span<const EffectRow> level5Effects() {
    static const std::vector<EffectRow> all = withCampingEffects({kEffects});
    return all;
}

}  // namespace pinewood
