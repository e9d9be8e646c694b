/*
 * Works out a figure's posture and face from its age alone, with no state kept between calls. The
 * age becomes a frame, which runs round in a loop or halts at the end, and each track is read
 * there along a smooth curve through its keys. Each track needs at least one key, and the faces at
 * least one entry.
 */
#include "stage/figure.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

// At speed 1 with 24 frames, an age of 30 gives frame 7 in a loop and 24 in a single run.
float frameAt(const Figure& figure, float age) {
    const float time = std::max(0.0F, age) * figure.speed;
    const auto length = static_cast<float>(figure.frames);
    return 1 + (figure.once ? std::min(time, length - 1) : std::fmod(time, length));
}

/// The key at any index: a loop repeats its keys, and a single run rests before and after them.
Point keyAt(const Figure& figure, const Track& track, int index) {
    const auto count = static_cast<int>(track.size());
    // The index may be as low as -2, so two laps are added to keep the division from rounding
    // towards 0. With 3 keys, index -1 gives lap -1 and, in a loop, key 2.
    const int lap = (index + 2 * count) / count - 2;
    const int within = figure.once ? std::clamp(index, 0, count - 1) : index - lap * count;
    const int later = figure.once ? index - within : lap;
    return track[static_cast<std::size_t>(within)] + Point{static_cast<float>(later * figure.frames), 0};
}

/// The slope at a key. It is level wherever the track turns or rests, so motions ease and never overshoot.
float slopeAt(Point before, Point key, Point after) {
    const float in = (key.y - before.y) / (key.x - before.x);
    const float out = (after.y - key.y) / (after.x - key.x);
    // Slopes of 1 and 3 give 1.5. The test also keeps the sum from being 0.
    return in * out <= 0 ? 0 : 2 * in * out / (in + out);
}

float valueAt(const Figure& figure, const Track& track, float frame) {
    if (track.size() == 1) return track.front().y;
    const auto next = static_cast<int>(seq::upperBound(track, frame, &Point::x) - track.begin());
    const Point from = keyAt(figure, track, next - 1);
    const Point to = keyAt(figure, track, next);
    const float span = to.x - from.x;
    const float leaving = slopeAt(keyAt(figure, track, next - 2), from, to) * span;
    const float arriving = slopeAt(from, to, keyAt(figure, track, next + 1)) * span;
    const float t = (frame - from.x) / span;
    // A cubic that meets both keys and has the two slopes, scaled to the span, at its ends.
    return std::lerp(from.y, to.y, t * t * (3 - 2 * t)) + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace

Posture Figure::postureAt(float age) const {
    const float frame = frameAt(*this, age);
    Posture posture;
    std::transform(tracks.begin(), tracks.end(), posture.begin(),
                   [&](const Track& track) { return valueAt(*this, track, frame); });
    return posture;
}

const Face& Figure::faceAt(float age) const {
    // Before the first face's frame, the first face already holds.
    const auto after = seq::upperBound(faces, static_cast<int>(frameAt(*this, age)), &Face::frame);
    return after == faces.begin() ? faces.front() : *std::prev(after);
}

}  // namespace pinewood
