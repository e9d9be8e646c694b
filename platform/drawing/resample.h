#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry.h"

namespace pinewood {

/// 32-bit pixels with premultiplied alpha, `stride` of them a row. The first lies at (`x`, `y`) of whatever
/// the rows are a piece of.
struct PixelRows {
    std::uint32_t* pixels;
    int width;
    int height;
    int stride;
    int x = 0;
    int y = 0;
    /// A clear pixel lies all round the rows, in the same memory, so that reading one beyond them is safe.
    bool clearAround = false;
};

/// A pixel box, of which the right and bottom edges lie outside.
struct PixelBox {
    int x1;
    int y1;
    int x2;
    int y2;
};

/// Lays `source` over `target` within `box` by bilinear resampling, for turned and mirrored placings, which
/// the general compositing path draws many times slower. `toSource` takes the target's pixel coordinates to
/// the source's; outside the source all is clear. `alpha` is from 0 to 256, and an opaque target counts as
/// such. `box` and `toSource` count the target's pixels from where it lies.
void resampleOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source,
                  const Transform& toSource, std::uint32_t alpha, PixelBox box);

/// Lays `source`, pixels that `resampleOver` laid on a clear target, over `target` within `box`, to the same
/// pixels as `resampleOver` would have laid there itself. Both count from where they lie.
void layOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source, PixelBox box);

/// Copies the pixels of `source` within `box` onto `target`. Both count from where they lie.
void copyOver(const PixelRows& target, const PixelRows& source, PixelBox box);

/// Whether the CPU lays eight resampled pixels at a time, to the same pixels as two at a time.
bool hasWideResampling();
/// Whether it does so where it can, as it does unless told otherwise.
void allowWideResampling(bool allowed);
/// Whether it does so now.
bool usesWideResampling();

}  // namespace pinewood
