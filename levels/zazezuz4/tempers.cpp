/*
 * Holds the tables by which waiting and wrong drops change the pose of each of the five people,
 * and makes roles from them. A rung gives the pose it starts from, the pose that follows and a
 * sound label, where "+1" and "-1" step to a neighbouring pose in the clip. temperOf hands out the
 * shared row of a person, and camper copies that row so that a scene can set its own pace.
 */
#include "levels/zazezuz4/tempers.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

// The calm, tense and sobbing poses with a thing in the hands follow one another in the clip. One who looks
// at what they asked for, in an "ask_" pose, waits as calmly as at rest.
constexpr Rung kMirelLadder[]{
    {"normal", "watch", "watch"},       {"reach_for", "watch", "watch"},
    {"watch", "tense", "tense"},        {"tense", "sob", "sob"},
    {"sob", "tense", "tense"},          {"normal_key", "+1", "tense"},
    {"normal_firstAid", "+1", "tense"}, {"normal_sticks", "+1", "tense"},
    {"normal_pole", "+1", "tense"},     {"normal_fish", "+1", "tense"},
    {"tense_*", "+1", "sob"},           {"sob_*", "-1", "tense"},
    {"ask_*", "watch", "watch"},
};
// Kept waiting, Jas goes from "normal" to "watch", "tense" and "sob", and then back to "tense", so
// the last two alternate. With sticks in her hands the steps are relative, so that the sticks stay
// in the picture.
constexpr Rung kJasLadder[]{
    {"normal", "watch", "watchJas"}, {"watch", "tense", "tenseJas"},      {"tense", "sob", "sobJas"},
    {"sob", "tense", "tenseJas"},    {"normal_sticks", "+1", "tenseJas"}, {"normal_pole", "+1", "tenseJas"},
    {"tense_*", "+1", "sobJas"},     {"sob_*", "-1", "tenseJas"},         {"ask_*", "watch", "watchJas"}};
// The pole is the one thing with a calm carrying row here; "normal_sticks", which Jas has, is not
// listed.
constexpr Rung kLiamLadder[]{{"normal", "watch", "watchLiam"},   {"watch", "tense", "tenseLiam"},
                             {"tense", "sob", "sobLiam"},        {"sob", "tense", "tenseLiam"},
                             {"normal_pole", "+1", "tenseLiam"}, {"tense_*", "+1", "sobLiam"},
                             {"sob_*", "-1", "tenseLiam"},       {"ask_*", "watch", "watchLiam"}};
constexpr Rung kJackLadder[]{{"normal", "watch", "watchJack"},   {"watch", "tense", "tenseJack"},
                             {"tense", "sob", "sobJack"},        {"sob", "tense", "tenseJack"},
                             {"normal_pole", "+1", "tenseJack"}, {"tense_*", "+1", "sobJack"},
                             {"sob_*", "-1", "tenseJack"},       {"ask_*", "watch", "watchJack"}};
// No rung starts from "tense", so this ladder leads no further than that. It also serves as the
// upset table in kTempers, as it goes from "normal" to "tense" without watching.
constexpr Rung kTeacherLadder[]{{"normal", "tense", ""},
                                {"normal_firstAid", "+1", ""},
                                {"normal_fish", "+1", ""},
                                {"ask_*", "tense", ""}};

// A wrong drop skips the watching. Mirel may be reaching for the thing that she is brought.
constexpr Rung kMirelUpset[]{{"normal", "tense", "tense"},
                             {"reach_for", "tense", "tense"},
                             {"watch", "tense", "tense"},
                             {"tense", "sob", "sob"},
                             {"ask_*", "tense", "tense"}};
// There is no row for "sob" or for the poses with a thing in the hands, so this table gives no
// step from those.
constexpr Rung kJasUpset[]{{"normal", "tense", "tenseJas"},
                           {"watch", "tense", "tenseJas"},
                           {"tense", "sob", "sobJas"},
                           {"ask_*", "tense", "tenseJas"}};
constexpr Rung kLiamUpset[]{{"normal", "tense", "tenseLiam"},
                            {"watch", "tense", "tenseLiam"},
                            {"tense", "sob", "sobLiam"},
                            {"ask_*", "tense", "tenseLiam"}};
constexpr Rung kJackUpset[]{{"normal", "tense", "tenseJack"},
                            {"watch", "tense", "tenseJack"},
                            {"tense", "sob", "sobJack"},
                            {"ask_*", "tense", "tenseJack"}};

// These are the sounds that the shared effect table has under "watch", "tense" and "sob". A sound
// replaced here has to be replaced there too, or the two no longer agree.
constexpr MoodSound kMirelMoods[]{
    {"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB}};
constexpr MoodSound kJasMoods[]{
    {"watch", S::SOUND_WATCHJ}, {"tense", S::SOUND_TENSEJ}, {"sob", S::SOUND_SOBJ}};
constexpr MoodSound kLiamMoods[]{
    {"watch", S::SOUND_WATCHL}, {"tense", S::SOUND_TENSEL}, {"sob", S::SOUND_SOBL}};
constexpr MoodSound kJackMoods[]{
    {"watch", S::SOUND_WATCHJC}, {"tense", S::SOUND_TENSEJC}, {"sob", S::SOUND_SOBJC}};

/// In the order of `Who`.
constexpr Temper kTempers[]{
    {kMirelLadder, 55, kMirelUpset, kMirelMoods}, {kJasLadder, 50, kJasUpset, kJasMoods},
    {kLiamLadder, 50, kLiamUpset, kLiamMoods},    {kJackLadder, 50, kJackUpset, kJackMoods},
    {kTeacherLadder, 50, kTeacherLadder, {}},
};

}  // namespace

const Temper& temperOf(Who who) {
    // The enum value is the index and is not checked, so a new person needs a row in kTempers at
    // the matching place.
    return kTempers[static_cast<std::size_t>(who)];
}

Role camper(Who who, std::string_view bubble, std::string_view opened, int frames) {
    Temper temper = temperOf(who);
    // Zero or less keeps the person's own pace, 55 frames for Mirel and 50 for the others. The
    // change is made to the copy, so other scenes keep the usual number.
    if (frames > 0) temper.frames = frames;
    return {.bubble = bubble, .opened = opened, .temper = temper};
}

}  // namespace pinewood
