#pragma once

#include "activity/play/play_step.h"

namespace pinewood {

/// One way in which a character's mood changes: from a pose to another, with a sound.
struct Rung {
    std::string_view from;    ///< A pose; ending in '*', any pose that contains the rest.
    std::string_view to;      ///< A pose; or "+1", "-2" and the like, for that many frames along.
    std::string_view effect;  ///< May be empty.
};

using Ladder = std::span<const Rung>;

/// Moves the character by the first rung that fits its pose; false if none does. A pose `restingAs`, if
/// given, climbs as "normal" does.
bool climb(PlayStep& step, Clip& character, Ladder ladder, std::string_view restingAs = {});

/// How long a character has waited for the player, and what that does to it.
class Impatience {
public:
    static constexpr int kUsualFrames = 50;

    /// `ladder` must outlive this.
    Impatience(PlayStep& step, Ladder ladder, int frames = kUsualFrames)
        : step_(step), ladder_(ladder), frames_(frames) {}

    /// Its request is out. While the character keeps the pose `restingAs`, in which it looks at what it asked
    /// for, it is as calm as at rest, and its moods climb from there.
    void begin(std::string_view restingAs = {});
    /// Its request has been answered.
    void end();
    /// Something has happened, so the wait counts from now.
    void restart() { responseTime_ = 0; }
    bool active() const { return active_; }

    /// Counts a frame, if the request is out. The first rung comes one frame after `frames`, the others every
    /// `frames`. A request that has gone out in this frame counts from the next.
    void tick(Clip& character);

    /// A wrong drop while the request is out: the mood bar sinks and the character moves by `ladder` at once.
    void disappoint(Clip& character, Ladder ladder);

private:
    PlayStep& step_;
    Ladder ladder_;
    int frames_;
    int responseTime_ = 0;
    bool active_ = false;
    long begunIn_ = -1;  ///< The stage's frame.
    std::string restingAs_;
};

}  // namespace pinewood
