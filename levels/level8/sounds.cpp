// Level 8's effect labels.

#include "levels/level8/step11_camping.h"
#include "levels/zazezuz4/effects.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

// The labels are the strings given to playEffects(), so a renamed one has to change at its callers
// too, which the compiler does not check. A label has several rows where one cue concerns several
// sounds: "night" stops the evening and has a row for the night, and "yes_it_was" has one row for
// each of four voices.
constexpr EffectRow kEffects[]{
    // Mirel.
    {"yes", S::SOUND_YES},
    {"wow", S::SOUND_WOW},
    {"there_is_a_meteorite", S::SOUND_LOOK_DER_IS_A_METEORITE},
    {"liam_wud_u_like_to_c_venus", S::SOUND_LIAM_WUD_U_LIKE_TO_C_VENUS},
    // Her friends.
    {"i_saw_moon", S::SOUND_I_SAW_MOON},
    {"yesLiam", S::SOUND_YESL},
    {"i_saw_nothing_L", S::SOUND_L_I_SAW_NOTHING},
    {"hurray_i_saw_venus", S::SOUND_L_HURRAY_I_SAW_VENUS},
    {"i_saw_pleiades", S::SOUND_I_SAW_PLEIADES},
    // The teacher.
    {"niceTeacher", S::SOUND_NICET},
    {"greatTeacher", S::SOUND_GREATT},
    {"lets_hv_some_music_T", S::SOUND_T_LETS_HAVE_SOME_MUSIC},
    {"wanna_c_planets_T", S::SOUND_T_WANNA_SEE_PLANETS},
    {"start_planet_watching_T", S::SOUND_T_START_PLANET_WATCHING},
    {"wasnt_it_great_experience", S::SOUND_T_WASNT_IT_GREAT_EXPERIENCE},
    // All together.
    {"allYes", S::SOUND_YESALL},
    {"allOk", S::SOUND_ALLOK},
    {"yes_it_was", S::SOUND_YES_IT_WAS},
    {"yes_it_was", S::SOUND_J_YES_IT_WAS},
    {"yes_it_was", S::SOUND_L_YES_IT_WAS},
    {"yes_it_was", S::SOUND_JC_YES_IT_WAS},
    {"laughKids", S::SOUND_KIDS_LAUGH},
    {"stopLaugh", S::SOUND_LAUGH, kStop},
    {"stopLaugh", S::SOUND_CLAP, kStop},
    // The camp and the sky.
    {"campFire", S::SOUND_FIRE},
    {"evening", S::SOUND_EVENING},
    {"night", S::SOUND_EVENING, kStop},
    {"night", S::SOUND_NIGHT},
    {"guitar", S::SOUND_GUITAR},
    {"stopGuitar", S::SOUND_GUITAR, kStop},
    {"starFall", S::SOUND_STARFALL},
    {"planetFound", S::SOUND_PLANETFOUND},
    {"starFound", S::SOUND_STARFOUND},
    {"moon", S::SOUND_MOON},
    // Venus greets whoever is looking.
    {"baby", S::SOUND_VENUS2},
    {"liam1", S::SOUND_VENUS1},
};

}  // namespace

// The constructor calls this before its base class exists, which works because it is static and
// touches no member. The rows are built on the first call and kept in a static vector, since the
// returned span does not own them.
std::span<const EffectRow> Step11_Camping::effects() {
    static const std::vector<EffectRow> all = withCampingEffects({kEffects});
    return all;
}

}  // namespace pinewood
