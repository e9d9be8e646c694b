#pragma once

#include <functional>
#include <list>
#include <optional>

#include "stage/clip.h"

namespace pinewood {

/// A glide from where a clip stands to the values that are given.
struct Tween {
    std::optional<float> x{};
    std::optional<float> y{};
    /// With both `x` and `y`, the glide bends towards this point, as a quadratic curve does.
    std::optional<Point> via{};
    std::optional<float> alpha{};
    std::optional<float> scale{};
    double seconds = 0;
    Ease ease = Ease::Out;
    bool ignoresPause = false;  ///< pauseAll and killAll pass it by.
    std::function<void()> done{};
};

/// All running tweens. They end on a frame, so the story stays repeatable, but are drawn in real time.
/// A tween whose clip is no longer on stage ends without a word.
class Tweens {
public:
    /// Replaces any tween that the clip has.
    void start(Clip& clip, Tween tween);
    bool isMoving(const Clip& clip) const;
    void kill(const Clip& clip);

    /// These three act on the tweens that run now, not on later ones.
    void pauseAll();
    void resumeAll();
    void killAll();

    void advance(double seconds);

    /// Calls `draw` with every clip where it is `seconds` after the last frame, then puts them back.
    void preview(double seconds, const std::function<void()>& draw);

private:
    struct Running {
        std::weak_ptr<Clip> clip;
        Tween tween;
        Pose from;
        double elapsed = 0;
        double startedLate = 0;  ///< How long after a frame it began, as far as was drawn.
        bool paused = false;

        void place(Clip& moved, double time) const;
    };

    std::list<Running> running_;
    double previewed_ = 0;
};

}  // namespace pinewood
