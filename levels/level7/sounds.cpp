#include "levels/level7/sounds.h"

#include "activity/zazezuz4/sounds.h"
#include "levels/zazezuz4/effects.h"

namespace pinewood::level7 {
namespace {

using S = SoundController_Camping;

constexpr EffectRow kEverywhere[]{
    {"good", S::SOUND_GOOD},
    {"stopLaugh", S::SOUND_LAUGH, kStop},
    {"river", S::SOUND_RIVER1, kStop},
    {"river", S::SOUND_RIVER},
};

constexpr EffectRow kAtTheCamp[]{
    // Mirel.
    {"nice", S::SOUND_SUPERB},
    {"very_good", S::SOUND_VGOOD},
    {"oh_no", S::SOUND_OHNO},
    {"no", S::SOUND_NO},
    {"wl_u_help_me", S::SOUND_WILL_YOU_HELP_ME_TO_BE_BEST},
    {"catch_fish", S::SOUND_PLZ_HELP_TO_CATCH_FISH},
    {"fiveFish", S::SOUND_FIVEFISH},
    {"fish_is_so_yummy", S::SOUND_FISH_IS_SO_YUMMY},
    // Her friends.
    {"oneFish", S::SOUND_ONEFISH},
    {"threeFish", S::SOUND_THREEFISH},
    {"twoFish", S::SOUND_TWOFISH},
    // The teacher.
    {"how_abt_yummy_roast_fish_T", S::SOUND_T_HOW_ABT_YUMMY_ROAST_FISH},
    {"wl_b_best_fisherman_T", S::SOUND_T_WILL_BE_BEST_FISHERMAN},
    {"calculate_fish_T", S::SOUND_T_LETS_CALCULATE_FISH},
    {"mirel_won_T", S::SOUND_T_MIREL_COLLECTED_MAX_FISH},
    {"mirel_lets_make_camp_fire_T", S::SOUND_T_LETS_MAKE_CAMP_FIRE},
    {"lets_roast_fish_T", S::SOUND_T_LETS_ROAST_THE_FISH},
    {"come_kids_T", S::SOUND_T_COME_KIDS_FOOD_IS_READY},
    {"thanxTeacher", S::SOUND_THANXT},
    // Everyone.
    {"stopClap", S::SOUND_ALLCLAP, kStop},
    {"eat", S::SOUND_EAT},
    // The scene.
    {"river1", S::SOUND_RIVER, kStop},
    {"river1", S::SOUND_RIVER1},
    {"fish", S::SOUND_FISH},
    {"stopFish", S::SOUND_FISH, kStop},
    {"fishFound", S::SOUND_FISHFOUND},
    {"fishMissed", S::SOUND_FISHMISSED},
    {"throwPole", S::SOUND_THROWPOLE},
    {"fishCnt", S::SOUND_BARFILL},
    {"fire", S::SOUND_FIRE1},
};

constexpr EffectRow kAtTheFire[]{
    {"nice", S::SOUND_NICE},
    {"genius", S::SOUND_WOW},
    {"wow", S::SOUND_WOW},
    {"digging", S::SOUND_DIGGING},
    {"stopDigging", S::SOUND_DIGGING, kStop},
    {"berFilled", S::SOUND_BARFILL},
    {"fire", S::SOUND_FIRE},
    {"stopFire", S::SOUND_FIRE, kStop},
    {"campFire", S::SOUND_FIRE1},
};

}  // namespace

std::span<const EffectRow> campEffects() {
    static const std::vector<EffectRow> all = withCampingEffects({kEverywhere, kAtTheCamp});
    return all;
}

std::span<const EffectRow> firesideEffects() {
    static const std::vector<EffectRow> all = withCampingEffects({kEverywhere, kAtTheFire});
    return all;
}

}  // namespace pinewood::level7
