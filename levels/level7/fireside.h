#pragma once

#include "activity/play/steps.h"
#include "levels/level7/errands.h"
#include "levels/level7/numbers.h"
#include "levels/level7/sounds.h"

namespace pinewood::level7 {

/// What the two close-ups at the fire share: the teacher, and the level's clock, which they borrow.
class Fireside : public CloseUp_Camping {
protected:
    Fireside(LevelHost& module, std::string_view symbol)
        : CloseUp_Camping(module, symbol, firesideEffects()),
          teacher_(*this, Who::Teacher, Impatience::kUsualFrames),
          errands_(*this) {}

    /// `firstAction` comes in that frame, or at once for none.
    void setScreen(std::function<void()> firstAction, int frames) {
        setLevelTime(state().levelTime6);
        teacher_.enter("teacher");
        playEffects("river");
        if (frames == 0) return firstAction();
        delays.after(frames, "story", std::move(firstAction));
    }

    /// Goes back to the camp, which learns from `done` where the story stands.
    void gameOver(bool CampingState::*done) {
        state().*done = true;
        state().levelTime6 = clock.levelTime;
        handOverTo(kLevel);
    }

    Asker teacher_;
    Errands errands_;
};

}  // namespace pinewood::level7
