#pragma once

#include "platform/screen.h"

namespace pinewood {

/// A change too small to be seen is not worth a picture. Keeps, in `now`, each command of `shown` that is the
/// same but for a move of less than `pixels` or a fade of less than an alpha step; `toPixels` takes stage
/// units to the display's.
void keepSteady(const DrawList& shown, DrawList& now, const Transform& toPixels, float pixels);

/// A part that moves too slowly between two frames for the pictures between them to show it gliding waits for
/// the next frame. Puts, in `now`, each command that moves less than `units` and fades less than an alpha
/// step from `start` to `end`, the pictures of the frame and of the next, as it stands in `start`.
void holdSlowParts(const DrawList& start, const DrawList& end, DrawList& now, float units);

/// Whether `start` and `end`, the pictures of a frame and of the next, hold the same parts, none of which
/// moves `units` or fades an alpha step: then `holdSlowParts` holds every part, and all pictures between them
/// are the first.
bool isStillBetween(const DrawList& start, const DrawList& end, float units);

}  // namespace pinewood
