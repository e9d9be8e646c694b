#pragma once

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// The reminder of a child who has stopped: after a pause some things pulse and chime, with the hand on the
/// first of them, and so on in turn. Between the pulses the hand and whatever was asked stay, until the
/// child acts.
///
/// A reminder lasts 30 frames, and its last is the first of the pause's 40, so that one comes every 69
/// frames. The beat of the pulse runs on from one reminder to the next where the last one left it.
class IdleGlow {
public:
    static constexpr int kPauseFrames = 40;
    static constexpr int kPulseFrames = 30;

    /// `remind` starts whatever people do about it and gives the things to glow; `calm` ends what it started.
    /// With `promptAlone`, the pulse waits in the frame in which people are reminded.
    IdleGlow(Step3_Bramblet& step, std::function<std::vector<Clip*>()> remind, std::function<void()> calm,
             bool promptAlone = false)
        : step_(step), remind_(std::move(remind)), calm_(std::move(calm)), promptAlone_(promptAlone) {}

    /// Ends any reminder; the next comes in so many frames.
    void pause(int frames = kPauseFrames);
    /// Ends any reminder; no other comes until `pause` is called.
    void stop();

private:
    void waitFor(int frames);
    void pulse();
    void rest();
    void beat();

    Step3_Bramblet& step_;
    std::function<std::vector<Clip*>()> remind_;
    std::function<void()> calm_;
    std::vector<ClipHandle> glowArray;
    bool pulsing_ = false;
    bool promptAlone_;
    std::size_t beat_ = 0;  ///< The frame of the beat that comes next.
};

}  // namespace pinewood
