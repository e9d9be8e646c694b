#pragma once

#include "platform/screen.h"

namespace pinewood {

/// A change too small to be seen is not worth a picture. Keeps, in `now`, each command of `shown` that is the
/// same but for a move of less than `pixels` or a fade of less than an alpha step; `toPixels` takes stage
/// units to the display's.
void keepSteady(const DrawList& shown, DrawList& now, const Transform& toPixels, float pixels);

}  // namespace pinewood
