#include "platform/drawing/steady.h"

#include <array>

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
    const float width = caption.wrapWidth > 0
                            ? caption.wrapWidth
                            : caption.size * kLetterWidth * static_cast<float>(caption.text.size());
    return {-width / 2, -caption.size / 2, width, caption.size};
}

/// How far any corner of the command's box has moved, in pixels.
float shift(const DrawCommand& before, const DrawCommand& after, const Transform& toPixels) {
    const Rect box = extentOf(after);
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

bool isNearly(const DrawCommand& before, const DrawCommand& after, const Transform& toPixels, float pixels) {
    if (before.colour != after.colour || before.box != after.box || before.caption != after.caption)
        return false;
    return std::abs(before.alpha - after.alpha) < kAlphaStep && shift(before, after, toPixels) < pixels;
}

bool isSamePart(const DrawCommand& one, const DrawCommand& other) {
    return one.kind == other.kind && one.picture == other.picture;
}

/// Calls `match(i, after)` for the commands of `now` that stand for the part at `i` in a list of `size`
/// commands; `match` says whether they are the same part. Where parts come or go, or change their drawing,
/// those before are matched from the start and those after from the end.
template <typename Match>
void matchParts(std::size_t size, DrawList& now, Match match) {
    const std::size_t common = std::min(size, now.size());
    std::size_t first = 0;
    while (first < common && match(first, now[first])) ++first;
    for (std::size_t back = 1; back <= common - first; ++back) {
        if (!match(size - back, now[now.size() - back])) break;
    }
}

}  // namespace

void keepSteady(const DrawList& shown, DrawList& now, const Transform& toPixels, float pixels) {
    matchParts(shown.size(), now, [&](std::size_t i, DrawCommand& after) {
        const DrawCommand& before = shown[i];
        if (after == before) return true;
        if (!isSamePart(before, after)) return false;
        if (isNearly(before, after, toPixels, pixels)) after = before;
        return true;
    });
}

void holdSlowParts(const DrawList& start, const DrawList& end, DrawList& now, float units) {
    if (start.size() != end.size()) return;
    matchParts(start.size(), now, [&](std::size_t i, DrawCommand& part) {
        if (!isSamePart(start[i], part) || !isSamePart(end[i], part)) return false;
        if (isNearly(start[i], end[i], {}, units)) part = start[i];
        return true;
    });
}

}  // namespace pinewood
