// What Mirel says and feels in level 1, and the level's sounds.

#include "levels/level1/step1_bramblet.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kFramesBeforeWaitingLine = 60;
constexpr int kFramesBeforeDressingListLeaves = 4;

/// The short lines, which give way to whatever happens next.
constexpr std::array kRemarks{S::SOUND_THANX, S::SOUND_U_R_SO_NICE, S::SOUND_COMEON,
                              S::SOUND_GRRR,  S::SOUND_NO,          S::SOUND_FOCUS};

constexpr MoodSound kMoodSounds[]{
    {"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB}};

// The last row leads from "sob" back to "tense", so the ladder has no end: she swings between
// those two.
constexpr Rung kLadder[]{
    {"normal", "watch", "watch"}, {"normal_dressing", "watch", "watch"},
    {"watch", "tense", "tense"},  {"tense", "sob", "sob"},
    {"sob", "tense", "tense"},
};
// A wrong drop passes over "watch": from "normal" she is tense at once. "sob" has no row here.
constexpr Rung kAfterWrongDrop[]{{"normal", "tense", "tense"},
                                 {"normal_dressing", "tense", "tense"},
                                 {"watch", "tense", "tense"},
                                 {"tense", "sob", "sob"}};

}  // namespace

// Static, because the constructor passes the rows to the base class before any member exists. The
// local vector is built once and stays alive behind the span.
std::span<const EffectRow> Step1_Bramblet::effects() {
    static const std::vector<EffectRow> rows = effectsIn(S::rows(), "level1");
    return rows;
}

Roles Step1_Bramblet::roles() {
    return {
        Role{.bubble = "hintH", .temper = {kLadder, Impatience::kUsualFrames, kAfterWrongDrop, kMoodSounds}}};
}

void Step1_Bramblet::onFrame() {
    const bool atRest = mirel().isAt(restingPose()) || mirel().isAt("watch");
    if (actIsOpen() || (showWaiting && atRest)) ++idleFrames_;
    // The count may run past the limit while an open act has her in some other pose; the line then
    // comes on the first frame that finds her at rest.
    if (idleFrames_ >= kFramesBeforeWaitingLine && atRest) waitingExp();

    cast.tick();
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
    mirel().gotoAndStop(restingPose());
    // One wrong drop in the act is enough to change to the pool that is drawn from at random.
    mirel().gotoAndStop(wrongCnt == 0 ? rightExpArray1.next() : rightExpArray2.draw(stage().random));
}

void Step1_Bramblet::waitingExp() {
    stopSounds();
    idleFrames_ = 0;
    mirel().gotoAndStop((actIsOpen() ? waitingExpArray2 : waitingExpArray1).draw(stage().random));
}

void Step1_Bramblet::expDone() {
    idleFrames_ = 0;
    mirel().gotoAndStop(restingPose());
    // An empty list is not enough, since `skip()` empties it too: it must still be out. Packing's
    // list is sent off by `finishAct` instead.
    if (dressing_.left().empty() && dressing_.isOut()) {
        delays.after(kFramesBeforeDressingListLeaves, "listLeaves", [this] { dressing_.leave(); });
    }
}

void Step1_Bramblet::stopSounds() {
    for (const SoundId remark : kRemarks) sounds().stopSound(remark);
}

}  // namespace pinewood
