/*
 * Replaces draw commands that have barely changed with earlier ones, so that they stay exactly in
 * place. Commands are paired from both ends of two lists, then tested for fade and corner
 * movement. A new picture is compared directly with the shown one, or two pictures are judged once
 * and the verdict applied to those between them.
 */
#include "platform/drawing/steady.h"

#include "platform/drawing/shared_parts.h"

#include <array>
#include <utility>

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

/// The least change of alpha that is drawn.
constexpr float kAlphaStep = 1.0F / 128;
/// A caption's box is only guessed at, from its size.
constexpr float kLetterWidth = 0.5F;

/// Roughly what the command covers around its own origin.
Rect extentOf(const DrawCommand& command) {
    if (command.picture) return command.picture->box;
    if (command.kind != Kind::Caption) return command.box;
    const Caption& caption = command.caption;
    // Without a wrap width, a size of 20 and a text size of 6 give 20 × 0.5 × 6 = 60, centred from
    // -30 to 30.
    const float width = caption.wrapWidth > 0
                            ? caption.wrapWidth
                            : caption.size * kLetterWidth * static_cast<float>(caption.text.size());
    return {-width / 2, -caption.size / 2, width, caption.size};
}

/// How far any corner of the command's box has moved, in pixels.
float shift(const DrawCommand& before, const DrawCommand& after, const Transform& toPixels) {
    const Rect box = extentOf(after);
    // A turn or a change of scale can leave one corner in place while another moves far.
    const std::array corners{Point{box.x, box.y}, Point{box.right(), box.y}, Point{box.x, box.bottom()},
                             Point{box.right(), box.bottom()}};
    const Transform from = toPixels * before.transform;
    const Transform to = toPixels * after.transform;
    float most = 0;
    for (const Point corner : corners) {
        const Point moved = to(corner) - from(corner);
        most = std::max(most, std::hypot(moved.x, moved.y));
    }
    return most;
}

// Kind and picture are not compared here; callers match those through isSamePart.
bool isNearly(const DrawCommand& before, const DrawCommand& after, const Transform& toPixels, float pixels) {
    if (before.colour != after.colour || before.box != after.box || before.caption != after.caption)
        return false;
    return std::abs(before.alpha - after.alpha) < kAlphaStep && shift(before, after, toPixels) < pixels;
}

}  // namespace

void keepSteady(const DrawList& shown, DrawList& now, const Transform& toPixels, float pixels) {
    // From A B C to A X B C, the front pairs A and the back pairs C and B, so X is left alone.
    sharedEnds(shown.size(), now.size(), [&](std::size_t i, std::size_t j) {
        return isSamePart(shown[i], now[j]);
    }).forEachPair(shown.size(), now.size(), [&](std::size_t i, std::size_t j) {
        if (now[j] != shown[i] && isNearly(shown[i], now[j], toPixels, pixels)) now[j] = shown[i];
    });
}

SlowParts::SlowParts(DrawList start, DrawList end, float units)
    : start_(std::move(start)), end_(std::move(end)) {
    if (start_.size() != end_.size()) return;
    slow_.resize(start_.size());
    all_ = true;
    for (std::size_t i = 0; i < start_.size(); ++i) {
        slow_[i] = isNearly(start_[i], end_[i], {}, units);
        all_ = all_ && slow_[i] && isSamePart(start_[i], end_[i]);
    }
}

void SlowParts::hold(DrawList& now) const {
    if (slow_.empty()) return;
    // The constructor judged by position alone, so a part is held only where start, end and now
    // agree on it. Indexing end_ with i relies on the equal lengths that a non-empty slow_
    // implies.
    const auto same = [&](std::size_t i, std::size_t j) {
        return isSamePart(start_[i], now[j]) && isSamePart(end_[i], now[j]);
    };
    sharedEnds(start_.size(), now.size(), same)
        .forEachPair(start_.size(), now.size(), [&](std::size_t i, std::size_t j) {
            if (slow_[i]) now[j] = start_[i];
        });
}

}  // namespace pinewood
