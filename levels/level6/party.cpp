/*
 * Keeps track of which copy of each character is on stage, poses those copies, and lets waiting
 * characters grow impatient. enter must come first, since it fills the handle that posing and
 * ticking use. After beginWaiting, tick moves that character's impatience on and matches the
 * sounds to the clip until endWaiting.
 */
#include "levels/level6/party.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood {
namespace {

using S = SoundController_Camping;

// The row for sob leads back to tense, so the ladder goes round and has no last rung. The rows
// with _key labels form a second round of the same shape.
constexpr Rung kMirelLadder[]{
    {"normal", "watch", "watch"},      {"watch", "tense", "tense"},          {"tense", "sob", "sob"},
    {"sob", "tense", "tense"},         {"normal_key", "tense_key", "tense"}, {"tense_key", "sob_key", "sob"},
    {"sob_key", "tense_key", "tense"},
};
constexpr Rung kJasLadder[]{{"normal", "watch", "watchJas"},
                            {"watch", "tense", "tenseJas"},
                            {"tense", "sob", "sobJas"},
                            {"sob", "tense", "tenseJas"}};
constexpr Rung kLiamLadder[]{{"normal", "watch", "watchLiam"},
                             {"watch", "tense", "tenseLiam"},
                             {"tense", "sob", "sobLiam"},
                             {"sob", "tense", "tenseLiam"}};

struct Temper {
    Ladder ladder;
    int frames;
    std::array<MoodSound, 3> sounds;
};

/// In the order of `Who`.
constexpr Temper kTempers[]{
    {kMirelLadder, 55, {{{"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB}}}},
    {kJasLadder, 50, {{{"watch", S::SOUND_WATCHJ}, {"tense", S::SOUND_TENSEJ}, {"sob", S::SOUND_SOBJ}}}},
    {kLiamLadder, 50, {{{"watch", S::SOUND_WATCHL}, {"tense", S::SOUND_TENSEL}, {"sob", S::SOUND_SOBL}}}},
};

}  // namespace

// One index serves kTempers, impatience_ and live_, so the tempers must be added in the order of
// the table.
Party::Party(PlayStep& step) : step_(step) {
    for (const Temper& temper : kTempers) impatience_.emplace_back(step, temper.ladder, temper.frames);
}

// Entering again under another copy redirects all later poses to it; the earlier copy is not
// hidden here.
void Party::enter(Who who, std::string_view copy) {
    step_[copy].show();
    live_.at(static_cast<std::size_t>(who)) = step_[copy].handle();
}

void Party::pose(std::initializer_list<Who> some, std::string_view label) const {
    for (const Who who : some) pose(who, label);
}

// Everyone must have entered before this, as each handle is dereferenced.
void Party::poseAll(std::string_view label) const {
    for (const ClipHandle& character : live_) character->gotoAndStop(label);
}

void Party::beginWaiting(Who who) {
    impatience_.at(static_cast<std::size_t>(who)).begin();
}

void Party::endWaiting() {
    for (std::size_t i = 0; i < impatience_.size(); ++i) {
        // Must be asked before end(). Characters who were not waiting keep the pose they have.
        if (impatience_[i].active()) live_[i]->gotoAndStop("normal");
        impatience_[i].end();
    }
}

void Party::tick() {
    for (std::size_t i = 0; i < impatience_.size(); ++i) {
        // Someone who has not entered yet has no clip to tick.
        if (!live_[i]) continue;
        impatience_[i].tick(*live_[i]);
        stopUnfittingSounds(*live_[i], kTempers[i].sounds, step_.sounds());
    }
}

}  // namespace pinewood
