#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"

namespace pinewood {

class Step3_Bramblet;

/// What happens in one of the levels 2 to 4. The step hands it all that is not common to the three.
class Story {
public:
    virtual ~Story() = default;

    /// Lays out the scene from the acts that are done, and offers the clips their callbacks.
    virtual void init() = 0;
    /// A few frames after `init`.
    virtual void decideFirstAction() = 0;
    virtual void startNextAct() = 0;

    /// A tap with something in the hand.
    virtual void drop(const std::string& item, Clip& tapped) = 0;
    /// A tap with empty hands, while picking is allowed.
    virtual void tap(Clip& tapped) = 0;
    virtual void onMove(const PointerEvent&) {}
    virtual void onUp() {}
    virtual void onFrame() {}

    /// A bubble stands open with the current request.
    virtual void onArmed() {}
    virtual void onPadOpened() {}
    virtual void onPadClosed() {}
};

std::unique_ptr<Story> makeLevel2(Step3_Bramblet& step);
std::unique_ptr<Story> makeLevel3(Step3_Bramblet& step);
std::unique_ptr<Story> makeLevel4(Step3_Bramblet& step);

}  // namespace pinewood
