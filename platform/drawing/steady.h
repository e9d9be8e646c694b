#pragma once

#include "platform/screen.h"

namespace pinewood {

/// A change too small to be seen is not worth a picture. Keeps, in `now`, each command of `shown` that is the
/// same but for a move of less than `pixels` or a fade of less than an alpha step; `toPixels` takes stage
/// units to the display's.
void keepSteady(const DrawList& shown, DrawList& now, const Transform& toPixels, float pixels);

/// A part that moves too slowly between two frames for the pictures between them to show it gliding waits for
/// the next frame. Of `start` and `end`, the pictures of a frame and of the next, the slow parts are those
/// that move less than `units` and fade less than an alpha step; which they are is worked out once a frame.
class SlowParts {
public:
    SlowParts(DrawList start, DrawList end, float units);

    /// Puts, in a picture between the two, each slow part as it stands at the start.
    void hold(DrawList& now) const;
    /// Whether both pictures hold the same parts, all slow: then every picture between them is the first.
    bool areAll() const { return all_; }
    const DrawList& start() const { return start_; }

private:
    DrawList start_;
    DrawList end_;
    std::vector<bool> slow_;  ///< Of each part of the start; none if the two hold different numbers of parts.
    bool all_ = false;
};

}  // namespace pinewood
