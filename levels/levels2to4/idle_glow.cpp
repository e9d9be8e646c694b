#include "levels/levels2to4/idle_glow.h"

#include <utility>

namespace pinewood {
namespace {

constexpr int kPulseFrames = 30;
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
    if (!std::exchange(pulsing_, false)) return;
    for (const ClipHandle& thing : std::exchange(glowArray, {})) thing->glow = {};
    if (step_.hand.shows("tap")) step_.hand.clear();
    calm_();
}

void IdleGlow::pulse() {
    pulsing_ = true;
    step_.delays.after(kPulseFrames, "idleGlow", [this] { rest(); });
    for (const ClipHandle& thing : std::exchange(glowArray, {})) thing->glow = {};
    for (Clip* thing : remind_()) glowArray.push_back(thing->handle());
    if (glowArray.empty()) return;
    step_.hand.tap(*glowArray.front());
    beat(0);
}

void IdleGlow::rest() {
    step_.delays.cancel("beat");
    for (const ClipHandle& thing : glowArray) thing->glow = {};
    // The hand stays between the pulses, and what it points at goes on shining.
    step_.hand.relight();
    waitFor(kPauseFrames);
}

void IdleGlow::beat(std::size_t frame) {
    const Colour cyan{0, 255, 255, kBeat.at(frame)};
    for (const ClipHandle& thing : glowArray) thing->glow = cyan;
    if (frame == kChimeFrame) step_.playEffects("highLight");
    step_.delays.after(1, "beat", [this, frame] { beat((frame + 1) % kBeat.size()); });
}

}  // namespace pinewood
