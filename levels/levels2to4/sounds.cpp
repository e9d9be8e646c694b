// The effect labels of levels 2 to 4.

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

// Connects the labels given to playEffects() with their sounds. Callers pass plain strings, so a
// label changed here must be changed wherever it is used, and the compiler will not point out a
// mismatch. A row marked kStop ends its sound instead of starting it: "clap" starts SOUND_CLAP and
// "stopClap" ends it. The names spoken in the duel have no rows, because Duel picks them by symbol
// number and plays them directly through the sound controller.
constexpr EffectRow kEffects[]{
    // All three levels.
    {"tense", S::SOUND_TENSED},
    {"thanx", S::SOUND_THANX},
    {"laughAll", S::SOUND_ALL_LAUGH},
    {"jungle", S::SOUND_JUNGLE},
    {"appear", S::SOUND_APPEAR},
    {"screenChange", S::SOUND_SCREENCHANGE},
    {"highLight", S::SOUND_HIGHLIGHT},

    // The bus and the clean-up.
    {"bus", S::SOUND_BUS},
    {"busHorn", S::SOUND_BUSHORN},
    {"busBreak", S::SOUND_BUSBREAK},
    {"Bdoor_open", S::SOUND_BDOORO},
    {"Bdoor_close", S::SOUND_BDOORC},
    {"zip", S::SOUND_ZIP},
    {"welcome_to_camping", S::SOUND_WELCOME_TO_CAMPING},
    {"please_help_us_to_clean", S::SOUND_PLZ_HELP_US_TO_CLEAN},
    {"u_cleaned_area_vry_well", S::SOUND_YOU_CLEANED_AREA_VERY_WELL},
    {"come_on_be_quick_Mirel", S::SOUND_COME_ON_BE_QUICK},
    {"collect_the_trash_Mirel", S::SOUND_COLLECT_THE_TRASH},
    {"good_work_dustbin_Mirel", S::SOUND_GOODWORK},
    {"thank_you_for_help_Mirel", S::SOUND_THANK_YOU_FOR_THE_HELP},
    {"come_on_be_quick_Jas", S::SOUND_COME_ON_BE_QUICK_JAS},
    {"collect_the_trash_Jas", S::SOUND_COLLECT_THE_TRASH_JAS},
    {"well_done_Jas", S::SOUND_WELL_DONE_JAS},
    {"great_work_Jas", S::SOUND_GREAT_WORK_JAS},
    {"come_on_be_quick_Jack", S::SOUND_COME_ON_BE_QUICK_JACK},
    {"collect_the_trash_Jack", S::SOUND_COLLECT_THE_TRASH_JACK},
    {"awesome_Jack", S::SOUND_AWESOME_JACK},
    {"hurrayJack", S::SOUND_HURRAYJC},
    {"jump", S::SOUND_JUMP},
    {"please_help_me_liam", S::SOUND_LIAM_PLZ_HELP_ME},
    {"thanxJas", S::SOUND_THANXJAS},
    {"thanxLiam", S::SOUND_THANXLIAM},
    {"thanxJack", S::SOUND_THANXJACK},
    {"grass_disappear", S::SOUND_GRASS},
    {"broomLiam", S::SOUND_BROOML},
    {"garbagePopup", S::SOUND_GARBAGEBAG_POPUP},

    // The tent and the food.
    {"teacher_friends_gone_for_walk", S::SOUND_TEACHER_FRIENDS_GONE_FOR_WALK},
    {"lets_prepare_tent_area", S::SOUND_PREPARE_TENT_AREA},
    {"here_is_task_list3", S::SOUND_HERE_IS_TASK_LIST},
    {"come_on", S::SOUND_COMEON},
    {"hurry_up", S::SOUND_HURRYUP},
    {"grrr", S::SOUND_GRRR},
    {"focus", S::SOUND_FOCUS},
    {"try_again", S::SOUND_TRYAGN},
    {"superb", S::SOUND_SUPERB},
    {"wrong_select", S::SOUND_WRONGSELECT},
    {"right_select", S::SOUND_RIGHTSELECT},
    {"hammering", S::SOUND_HAMMER},
    {"tent_is_ready", S::SOUND_TENT_IS_READY},
    {"clap", S::SOUND_CLAP},
    {"stopClap", S::SOUND_CLAP, kStop},
    {"laugh", S::SOUND_LAUGH},
    {"stopLaugh", S::SOUND_LAUGH, kStop},
    {"tenDesignAppear", S::SOUND_TENT_DESIGN_APPEAR},
    {"select_tent_design", S::SOUND_SELECT_THE_TENT_DESIGN},
    {"wonderful_arrangement", S::SOUND_WONDERFUL_ARRANGEMENT},

    // Dinner.
    {"evening", S::SOUND_EVENING},
    {"welcome_kids_for_dinner_T", S::SOUND_WELCOME_KIDS_FOR_DINNER},
    {"sanitizer", S::SOUND_SANITIZER},
    {"pray_before_food", S::SOUND_PRAY_BEFORE_FOOD},
    {"yes_u_r_right_mirel_T", S::SOUND_T_YES_U_R_RIGHT_MIREL},
    {"sorryJack", S::SOUND_SORRYJC},
    {"prayer", S::SOUND_PRAYER},
    {"eat", S::SOUND_EAT},
    {"so_yummy", S::SOUND_SO_YUMMY},
    {"i_have_swt", S::SOUND_I_HAVE_SWEET},
    {"nice_sweet_L", S::SOUND_LIAM_NICE_SWEET},

    // Bedtime and the duel.
    {"lets_go_to_beds_T", S::SOUND_NOW_LETS_GO_TO_OUR_BEDS},
    {"night", S::SOUND_NIGHT},
    {"lets_have_fun_T", S::SOUND_LETS_HAVE_SOME_FUN},
    {"poem", S::SOUND_POEM},
    {"yawnL", S::SOUND_YAWNL},
    {"yawnJC", S::SOUND_YAWNL},
    {"sleep", S::SOUND_SLEEP},
    {"i_want_sunflower_bag", S::SOUND_I_WANT_SUNFLOWER_BAG},
    {"no_i_want_sBag", S::SOUND_NO_I_WANT_SUNFLOWER_BAG},
    {"angry", S::SOUND_ANGRY},
    {"why_dnt_u_decide", S::SOUND_WHY_DNT_U_DECIDE},
    {"pick_any_girl_for_puzzle", S::SOUND_PICK_ANY_GIRL},
    {"puzzleSelectionAppear1", S::SOUND_PUZZLESELECTAPPEAR1},
    {"puzzleSelectionAppear2", S::SOUND_PUZZLESELECTAPPEAR2},
    {"puzzleSelectionAppear3", S::SOUND_PUZZLESELECTAPPEAR3},
    {"puzzleSelectionAppear4", S::SOUND_PUZZLESELECTAPPEAR4},
    {"puzzleSelect", S::SOUND_PUZZLESELECT},
    {"puzzleSolved", S::SOUND_PUZZLESOLVED},
    {"countDown", S::SOUND_COUNTDOWN},
    {"sprinkleAnim", S::SOUND_OBJAPPEARED},
    {"hurray_i_won_mirel", S::SOUND_HURRAY_I_WON_MIREL},
    {"hurray_i_won_jas", S::SOUND_HURRAY_I_WON_JAS},
    {"GNTeacher", S::SOUND_GNT},
    {"GNKids", S::SOUND_GN},
    {"GNJas", S::SOUND_JAS_GN},
    {"lamp", S::SOUND_LAMPOFF},
};

// The spoken lines that stopSounds() cuts off. The list is separate from kEffects, so a new remark
// that should fall silent when the pad opens needs an entry here as well as a row there. Sounds
// left out, such as the countdown, are not touched by it; the duel stops that one itself when its
// board closes.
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

// The constructor calls this for an argument of its base class, before any member of the step
// exists, so it must not depend on the state of the object. The span stays valid after the call
// because the table it refers to lasts for the whole program. The same table serves all three
// levels.
std::span<const EffectRow> Step3_Bramblet::effects() {
    return kEffects;
}

// Called when the pad opens, before the story is told of it. It does not ask which remark is
// playing but goes through the whole list, so it relies on stopSound() accepting a sound that is
// not being played.
void Step3_Bramblet::stopSounds() {
    for (const SoundId remark : kRemarks) sounds().stopSound(remark);
}

}  // namespace pinewood
