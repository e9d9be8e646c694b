/*
 * Reminds an idle child by alternating a pulse of glowing things with a pause. waitFor() leads to
 * pulse(), pulse() to rest(), and rest() back to waitFor(), while beat() queues itself every frame
 * during a pulse. The cycle and the beat wait under separate names, so rest() can end the beat
 * alone, whereas stop() ends both.
 */
#include "levels/levels2to4/idle_glow.h"

#include <utility>

namespace pinewood {
namespace {

/// The glow's opacity in each frame of one beat; the chime comes as it swells.
constexpr std::array<std::uint8_t, 10> kBeat{40, 100, 170, 230, 255, 230, 170, 100, 40, 15};
constexpr std::size_t kChimeFrame = 1;

}  // namespace

void IdleGlow::pause(int frames) {
    stop();
    waitFor(frames);
}

void IdleGlow::waitFor(int frames) {
    step_.delays.after(
        frames, "idleGlow", [this] { pulse(); }, [this] { return !step_.pad.isOpen(); });
}

void IdleGlow::stop() {
    step_.delays.cancel("idleGlow");
    step_.delays.cancel("beat");
    // pulsing_ stays true between pulses, so calm_ also runs when the child acts during a pause,
    // but not before the first reminder.
    if (!std::exchange(pulsing_, false)) return;
    for (const ClipHandle& thing : std::exchange(glowArray, {})) thing->glow = {};
    if (step_.hand.shows("tap")) step_.hand.clear();
    calm_();
}

void IdleGlow::pulse() {
    pulsing_ = true;
    // Queued before the list is looked at: with nothing to glow, the cycle still goes on to the
    // next reminder.
    step_.delays.after(kPulseFrames - 1, "idleGlow", [this] { rest(); });
    for (const ClipHandle& thing : std::exchange(glowArray, {})) thing->glow = {};
    for (Clip* thing : remind_()) glowArray.push_back(thing->handle());
    if (glowArray.empty()) return;
    step_.hand.tap(*glowArray.front());
    if (promptAlone_) {
        step_.delays.after(1, "beat", [this] { beat(); });
    } else {
        beat();
    }
}

void IdleGlow::rest() {
    step_.delays.cancel("beat");
    for (const ClipHandle& thing : glowArray) thing->glow = {};
    // The hand stays between the pulses, and what it points at goes on shining.
    step_.hand.relight();
    waitFor(kPauseFrames);
}

void IdleGlow::beat() {
    const Colour cyan{0, 255, 255, kBeat.at(beat_)};
    for (const ClipHandle& thing : glowArray) thing->glow = cyan;
    if (beat_ == kChimeFrame) step_.playEffects("highLight");
    beat_ = (beat_ + 1) % kBeat.size();
    step_.delays.after(1, "beat", [this] { beat(); });
}

}  // namespace pinewood
