#pragma once

#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/level7/numbers.h"
#include "levels/level7/sounds.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood::level7 {

/// What the two close-ups at the fire share: the teacher, and the requests.
class Fireside : public CloseUp_Camping {
protected:
    /// Mirel changes her mood every `mirelsPatience` frames.
    Fireside(LevelHost& module, std::string_view symbol, const CloseUp& closeUp,
             int mirelsPatience = Impatience::kUsualFrames)
        : CloseUp_Camping(module, symbol, firesideEffects(), closeUp),
          cast(*this, {camper(Who::Mirel, "hintH", "actHint", mirelsPatience), Role{}, Role{}, Role{},
                       camper(Who::Teacher, "hintT", "actHint", Impatience::kUsualFrames)}) {}

    /// `firstAction` comes in that frame, or at once for none.
    void setScreen(std::function<void()> firstAction, int frames) {
        cast.moveTo(Who::Teacher, "teacher");
        playEffects("river");
        if (frames == 0) return firstAction();
        delays.after(frames, "story", std::move(firstAction));
    }

public:
    // The scene's parts.
    Cast cast;
    PointingHand hand{*this};
    Requests requests{*this, cast, hand};
};

}  // namespace pinewood::level7
