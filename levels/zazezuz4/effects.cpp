/*
 * Builds a level's effect table by joining the tables it hands in with one shared table that ties
 * labels to camping sounds.
 */
#include "levels/zazezuz4/effects.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

// "highLight" and "stopHighLight" name the same sound; the second row differs by its kStop.
constexpr EffectRow kShared[]{
    {"allClap", S::SOUND_ALLCLAP},
    {"appear", S::SOUND_APPEAR},
    {"cheer", S::SOUND_CHEER},
    {"clap", S::SOUND_CLAP},
    {"highLight", S::SOUND_HIGHLIGHT},
    {"jungle", S::SOUND_JUNGLE},
    {"laugh", S::SOUND_LAUGH},
    {"laughAll", S::SOUND_ALL_LAUGH},
    {"laughJack", S::SOUND_LAUGHJC},
    {"laughJas", S::SOUND_LAUGHJ},
    {"laughLiam", S::SOUND_LAUGHL},
    {"laughTeacher", S::SOUND_LAUGHT},
    {"ok", S::SOUND_OK},
    {"sob", S::SOUND_SOB},
    {"sobJack", S::SOUND_SOBJC},
    {"sobJas", S::SOUND_SOBJ},
    {"sobLiam", S::SOUND_SOBL},
    {"stopHighLight", S::SOUND_HIGHLIGHT, kStop},
    {"tense", S::SOUND_TENSED},
    {"tenseJack", S::SOUND_TENSEJC},
    {"tenseJas", S::SOUND_TENSEJ},
    {"tenseLiam", S::SOUND_TENSEL},
    {"thanx", S::SOUND_THANX},
    {"watch", S::SOUND_WATCH},
    {"watchJack", S::SOUND_WATCHJC},
    {"watchJas", S::SOUND_WATCHJ},
    {"watchLiam", S::SOUND_WATCHL},
};

}  // namespace

std::vector<EffectRow> withCampingEffects(std::initializer_list<std::span<const EffectRow>> own) {
    std::vector<EffectRow> all;
    for (const auto table : own) all.insert(all.end(), table.begin(), table.end());
    // The shared rows come after the level's own, and nothing is sorted or dropped. A label that
    // stands in both tables is therefore in the result twice, with the level's row first.
    all.insert(all.end(), std::begin(kShared), std::end(kShared));
    return all;
}

}  // namespace pinewood
