#pragma once

#include "activity/play/bubble.h"
#include "levels/zazezuz4/party.h"

namespace pinewood::level7 {

/// A character who asks for things in a bubble, and grows impatient until they are done. A scene may have
/// several clips of the character, of which one is live.
class Asker {
public:
    /// `frames` is how long each mood lasts.
    Asker(PlayStep& step, Who who, int frames);

    const Who person;
    Bubble bubble;

    /// That clip shows, at rest, in place of the one that was live.
    void enter(std::string_view path);
    Clip& clip() const { return *live_; }
    void pose(std::string_view label) const { live_->gotoAndStop(label); }

    void beginWaiting() { impatience_.begin(); }
    /// The request stands, but the player is at work on it.
    void calm();
    /// The request is over.
    void settle();
    /// Something was put down in the wrong place.
    void disappoint();
    void tick();

private:
    PlayStep& step_;
    Impatience impatience_;
    ClipHandle live_;
};

}  // namespace pinewood::level7
