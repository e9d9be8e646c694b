#pragma once

#include <span>

#include "platform/drawing/resample.h"

namespace pinewood {

/// An upright placing, from a target's pixels to a source's: the centre of the target's pixel x, at x + 0.5,
/// reads the source at (x + 0.5) × `across` + `left`, and likewise down; both count pixels from where the
/// rows lie, so that the centre of the source's first pixel lies at 0.5.
struct Upright {
    double across;
    double down;
    double left;
    double top;
};

/// Lays `source` over `target` within each of `boxes`, stretched upright and resampled bilinearly. It works a
/// row at a time, down and then across, which costs a fraction of weighing four pixels for each. An opaque
/// source is copied, and its edge pixels reach on beyond it; beyond any other all is clear, and that one must
/// have a clear pixel all round. `alpha` is from 0 to 256, an opaque target counts as such, and `across` and
/// `down` must be above 0.
void stretchOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source, bool opaqueSource,
                 const Upright& toSource, std::uint32_t alpha, std::span<const PixelBox> boxes);

}  // namespace pinewood
