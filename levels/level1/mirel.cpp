// What Mirel says and feels in level 1, and the level's sounds.

#include "levels/level1/step1_bramblet.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kFramesBeforeWaitingLine = 60;
constexpr int kFramesBeforeDressingListLeaves = 4;

constexpr EffectRow kEffects[]{
    {"watch", S::SOUND_WATCH},
    {"tense", S::SOUND_TENSED},
    {"sob", S::SOUND_SOB},
    {"objectFound", S::SOUND_OBJFOUND},
    {"zip", S::SOUND_ZIP},
    {"doorOpen", S::SOUND_DOORO},
    {"doorClose", S::SOUND_DOORC},
    {"listAppear", S::SOUND_LISTAPPEAR},
    {"cunningLaugh", S::SOUND_CUNNING_LAUGH},
    {"hi_friends_going_camping", S::SOUND_HI_FRIENDS_GOING_CAMPING},
    {"can_u_help_me_getting_ready", S::SOUND_CAN_YOU_HELP_ME_GETTING_READY},
    {"help_me_pack_my_bag", S::SOUND_WILL_YOU_HELP_ME_PACK_MY_BAG},
    {"wl_u_help_me_pick_up_drees", S::SOUND_WILL_YOU_HELP_ME_PICK_UP_DRESS},
    {"come_on", S::SOUND_COMEON},
    {"grrr", S::SOUND_GRRR},
    {"no", S::SOUND_NO},
    {"focus", S::SOUND_FOCUS},
    {"thank_you1", S::SOUND_THANX},
    {"thank_you2", S::SOUND_THANX},
    {"you_are_so_nice", S::SOUND_U_R_SO_NICE},
    {"bye", S::SOUND_BYE},
};

/// The short lines, which give way to whatever happens next.
constexpr std::array kRemarks{S::SOUND_THANX, S::SOUND_U_R_SO_NICE, S::SOUND_COMEON,
                              S::SOUND_GRRR,  S::SOUND_NO,          S::SOUND_FOCUS};

constexpr MoodSound kMoodSounds[]{
    {"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB}};

constexpr Rung kLadder[]{
    {"normal", "watch", "watch"},
    {"watch", "tense", "tense"},
    {"tense", "sob", "sob"},
    {"sob", "tense", "tense"},
};

}  // namespace

std::span<const EffectRow> Step1_Bramblet::effects() {
    return kEffects;
}

Ladder Step1_Bramblet::ladder() {
    return kLadder;
}

void Step1_Bramblet::onFrame() {
    const bool atRest = mirel().isAt("normal") || mirel().isAt("watch");
    if (actIsOpen() || (showWaiting && atRest)) ++idleFrames_;
    if (idleFrames_ >= kFramesBeforeWaitingLine && atRest) waitingExp();

    impatience_.tick(mirel());
    stopUnfittingSounds(mirel(), kMoodSounds, sounds());
    glowWhatIsWanted();
}

void Step1_Bramblet::onPadOpened() {
    idleFrames_ = 0;
    stopSounds();
}

void Step1_Bramblet::rightExp() {
    stopSounds();
    // By way of her rest, so that the line starts afresh even if she is just saying the same one.
    mirel().gotoAndStop("normal");
    mirel().gotoAndStop(wrongCnt == 0 ? rightExpArray1.next() : rightExpArray2.draw(stage().random));
}

void Step1_Bramblet::waitingExp() {
    stopSounds();
    idleFrames_ = 0;
    mirel().gotoAndStop((actIsOpen() ? waitingExpArray2 : waitingExpArray1).draw(stage().random));
}

void Step1_Bramblet::expDone() {
    idleFrames_ = 0;
    mirel().gotoAndStop("normal");
    if (dressing_.left().empty() && dressing_.isOut()) {
        delays.after(kFramesBeforeDressingListLeaves, "listLeaves", [this] { dressing_.leave(); });
    }
}

void Step1_Bramblet::stopSounds() {
    for (const SoundId remark : kRemarks) sounds().stopSound(remark);
}

}  // namespace pinewood
