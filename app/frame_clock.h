#pragma once

#include <algorithm>
#include <chrono>

namespace pinewood {

/// Real time, from some fixed moment.
inline double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Says when the story's fixed frames, and the pictures between them, are due. All times are in seconds.
class FrameClock {
public:
    /// After a longer stall the story goes on from where it stood instead of rushing to catch up.
    static constexpr double kLongestCatchUp = 0.25;

    FrameClock(double framesPerSecond, double now)
        : frameLength_(1 / framesPerSecond), frameStart_(now), nextPicture_(now) {}

    /// Counts off the frames that have become due.
    int takeFrames(double now) {
        frameStart_ = std::max(frameStart_, now - frameLength_ - kLongestCatchUp);
        int frames = 0;
        for (; now - frameStart_ >= frameLength_; frameStart_ += frameLength_) ++frames;
        return frames;
    }

    /// How far it is to the next frame, from 0 to 1.
    float fraction(double now) const { return static_cast<float>((now - frameStart_) / frameLength_); }

    double nextPicture() const { return nextPicture_; }

    /// Plans the picture after the one begun at `now`. Waking a little late does not shift the beat, or the
    /// pictures would fall behind the display and skip one of its refreshes now and then.
    void keepMoving(double now, double interval) {
        const bool onBeat = now >= nextPicture_ && now < nextPicture_ + interval;
        nextPicture_ = (onBeat ? nextPicture_ : now) + interval;
    }

    /// While nothing moves, the next frame is soon enough to look again.
    void rest() { nextPicture_ = frameStart_ + frameLength_; }

private:
    double frameLength_;
    double frameStart_;
    double nextPicture_;
};

}  // namespace pinewood
