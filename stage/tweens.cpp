/*
 * Moves clips from the pose they had at start() towards the given values. advance() moves them for
 * good, once a frame; preview() places them at a time in between for one drawing and then restores
 * them. A clip has at most one tween, since start() kills the former. preview() relies on this: a
 * second pose saved for the same clip would already be a moved one.
 */
#include "stage/tweens.h"

#include "platform/sequences.h"

namespace pinewood {

void Tweens::Running::place(Clip& moved, double time) const {
    const float amount = eased(tween.ease, static_cast<float>(time));
    const auto glide = [&](float Pose::*field, std::optional<float> goal) {
        if (goal) moved.*field = std::lerp(from.*field, *goal, amount);
    };
    if (tween.via && tween.x && tween.y) {
        const float rest = 1 - amount;
        // From 0 by way of 10 back to 0, an amount of 0.5 gives 5: the curve is drawn towards
        // `via` but need not reach it.
        const auto bend = [&](float start, float through, float goal) {
            return rest * rest * start + 2 * rest * amount * through + amount * amount * goal;
        };
        moved.x = bend(from.x, tween.via->x, *tween.x);
        moved.y = bend(from.y, tween.via->y, *tween.y);
    } else {
        glide(&Pose::x, tween.x);
        glide(&Pose::y, tween.y);
    }
    glide(&Pose::scaleX, tween.scale);
    glide(&Pose::scaleY, tween.scale);
    glide(&Pose::alpha, tween.alpha);
    moved.alpha = std::clamp(moved.alpha, 0.0F, 1.0F);
}

void Tweens::start(Clip& clip, Tween tween) {
    kill(clip);
    // A tween begun between frames must set off from where the clip was last seen. Begun 0.04
    // seconds into a frame of 0.08, with 0.4 to run, it is (0.08 - 0.04) / 0.36, or 11%, through
    // at the next frame. The cap of one half keeps that divisor above zero.
    const double late = std::min(previewed_, tween.seconds / 2);
    running_.push_back({.clip = clip.handle(), .tween = std::move(tween), .from = clip, .startedLate = late});
}

bool Tweens::isMoving(const Clip& clip) const {
    return seq::anyOf(running_, [&](const Running& run) { return run.clip.lock().get() == &clip; });
}

void Tweens::kill(const Clip& clip) {
    running_.remove_if([&](const Running& run) { return run.clip.lock().get() == &clip; });
}

void Tweens::pauseAll() {
    for (Running& run : running_) run.paused = !run.tween.ignoresPause;
}

void Tweens::resumeAll() {
    for (Running& run : running_) run.paused = false;
}

void Tweens::killAll() {
    running_.remove_if([](const Running& run) { return !run.tween.ignoresPause; });
}

void Tweens::advance(double seconds) {
    constexpr double kRounding = 1e-6;
    previewed_ = 0;
    std::vector<std::pair<ClipHandle, std::function<void()>>> ended;
    running_.remove_if([&](Running& run) {
        const ClipHandle clip = run.clip.lock();
        if (!clip || !clip->onStage()) return true;
        if (run.paused) return false;
        run.elapsed += seconds;
        // Sums of frame times may fall a hair short of the end. A tween of 0 seconds is over at
        // once, so the division below is not reached.
        const bool over = run.elapsed + kRounding >= run.tween.seconds;
        run.place(*clip, over ? 1 : run.elapsed / run.tween.seconds);
        // Held back until the loop is done, because the callback may start or kill tweens and so
        // change running_.
        if (over && run.tween.done) ended.emplace_back(clip, std::move(run.tween.done));
        return over;
    });
    for (const auto& [clip, done] : ended) {
        if (clip->onStage()) done();
    }
}

void Tweens::preview(double seconds, const std::function<void()>& draw) {
    previewed_ = seconds;
    std::vector<std::pair<ClipHandle, Pose>> standing;
    for (const Running& run : running_) {
        const ClipHandle clip = run.clip.lock();
        if (!clip || run.paused || run.tween.seconds <= 0) continue;
        standing.emplace_back(clip, *clip);
        run.place(*clip, (run.elapsed + seconds - run.startedLate) / (run.tween.seconds - run.startedLate));
    }
    draw();
    for (const auto& [clip, pose] : standing) static_cast<Pose&>(*clip) = pose;
}

}  // namespace pinewood
