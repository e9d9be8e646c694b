#pragma once

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// The reminder of a child who has stopped: after a pause some things pulse and chime, with the hand on the
/// first of them, and so on in turn. Between the pulses the hand and whatever was asked stay, until the
/// child acts.
class IdleGlow {
public:
    static constexpr int kPauseFrames = 40;

    /// `remind` starts whatever people do about it and gives the things to glow; `calm` ends what it started.
    IdleGlow(Step3_Bramblet& step, std::function<std::vector<Clip*>()> remind, std::function<void()> calm)
        : step_(step), remind_(std::move(remind)), calm_(std::move(calm)) {}

    /// Ends any reminder; the next comes in so many frames.
    void pause(int frames = kPauseFrames);
    /// Ends any reminder; no other comes until `pause` is called.
    void stop();

private:
    void waitFor(int frames);
    void pulse();
    void rest();
    void beat(std::size_t frame);

    Step3_Bramblet& step_;
    std::function<std::vector<Clip*>()> remind_;
    std::function<void()> calm_;
    std::vector<ClipHandle> glowArray;
    bool pulsing_ = false;
};

}  // namespace pinewood
