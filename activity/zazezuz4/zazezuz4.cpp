/*
 * Supplies the shared ActivityModule with what sets this module apart: a constant profile and its
 * own sound bank, which the base takes over as a unique_ptr.
 */
#include "activity/zazezuz4/zazezuz4.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

// Designated initializers must follow the order of ModuleProfile's members. The sounds are matched
// by position alone, so swapping two still compiles but plays the wrong one.
constexpr ModuleProfile kProfile{
    .firstLevel = 5,
    .levelMusic = {S::MUSIC_INGAME6, S::MUSIC_CASTLE, S::MUSIC_INGAME7, S::MUSIC_INGAME8},
    .introCard = "intro/Tutorial_Camping",
    .introAnswersTo = Pointer::Down,
    .inLevel = {60, 100},
    .afterPause = {60, 100},
    .afterActivation = {70, 100},
    .sounds = {S::SOUND_SELECTION, S::SOUND_SWISH, S::SOUND_CLICK, S::SOUND_DROP, S::SOUND_COINS_ADDED,
               S::SOUND_NOTEPAD_POPUP, S::SOUND_TASKUP_POPUP, S::SOUND_REDEEM_BTN, S::SOUND_LEVELUP},
};

}  // namespace

Zazezuz4::Zazezuz4(Host& host, CampingState& state, std::span<const LevelRow> levels)
    : ActivityModule(host, kProfile, state, levels,
                     std::make_unique<S>(host.hostStage(), host.soundOutput())) {}

}  // namespace pinewood
