#include "levels/levels2to4/idle_glow.h"

#include <utility>

namespace pinewood {
namespace {

constexpr int kPulseFrames = 30;
constexpr int kChimeEvery = 10;
constexpr Colour kCyan{0, 255, 255, 255};

}  // namespace

void IdleGlow::pause(int frames) {
    stop();
    step_.delays.after(
        frames, "idleGlow", [this] { pulse(); }, [this] { return !step_.pad.isOpen(); });
}

void IdleGlow::stop() {
    step_.delays.cancel("idleGlow");
    step_.delays.cancel("chime");
    if (!std::exchange(pulsing_, false)) return;
    for (const ClipHandle& thing : std::exchange(glowArray, {})) thing->glow = {};
    if (step_.points("tap")) step_.clearHand();
    calm_();
}

void IdleGlow::pulse() {
    pulsing_ = true;
    step_.delays.after(kPulseFrames, "idleGlow", [this] { pause(); });
    for (Clip* thing : remind_()) {
        thing->glow = kCyan;
        glowArray.push_back(thing->handle());
    }
    if (glowArray.empty()) return;
    step_.pointAt(*glowArray.front());
    chime();
}

void IdleGlow::chime() {
    step_.playEffects("highLight");
    step_.delays.after(kChimeEvery, "chime", [this] { chime(); });
}

}  // namespace pinewood
