/*
 * Works out where a child stands at a frame and which frame a label means. For a pose between two
 * keys, the share of the way is eased and the two poses are blended by it. The keys must be in the
 * order of their frames.
 */
#include "stage/description.h"

#include "platform/numbers.h"
#include "platform/sequences.h"

namespace pinewood {

// Easing can overshoot 1, so alpha is clamped, while place and scale may go past the goal.
Pose mix(const Pose& from, const Pose& to, float amount) {
    const auto between = [&](float Pose::*field) { return std::lerp(from.*field, to.*field, amount); };
    return {between(&Pose::x),      between(&Pose::y),        between(&Pose::scaleX),
            between(&Pose::scaleY), between(&Pose::rotation), std::clamp(between(&Pose::alpha), 0.0F, 1.0F)};
}

bool Placement::showsIn(int frame) const {
    if (frames.empty()) return frame >= 1;
    return seq::anyOf(frames,
                      [frame](FrameRange range) { return range.first <= frame && frame <= range.last; });
}

Pose Placement::poseAt(float frame) const {
    if (keys.empty()) return pose;
    const auto next =
        seq::findIf(keys, [frame](const Keyframe& key) { return static_cast<float>(key.frame) > frame; });
    if (next == keys.begin()) return next->pose;
    const Keyframe& last = *std::prev(next);
    if (next == keys.end()) return last.pose;
    // Between keys at 10 and 20, frame 15 gives 0.5. The next key is later than the frame, so the
    // span is not 0.
    const float time =
        (frame - static_cast<float>(last.frame)) / static_cast<float>(next->frame - last.frame);
    return mix(last.pose, next->pose, eased(next->ease, time));
}

std::optional<int> ClipDescription::frameOf(std::string_view label) const {
    // A label that looks like a number wins over the number.
    const auto found = seq::find(labels, label, &Label::name);
    if (found != labels.end()) return found->frame;
    return readNumber<int>(label);
}

}  // namespace pinewood
