#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry.h"

namespace pinewood {

/// 32-bit pixels with premultiplied alpha, `stride` of them a row.
struct PixelRows {
    std::uint32_t* pixels;
    int width;
    int height;
    int stride;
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
/// such.
void resampleOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source,
                  const Transform& toSource, std::uint32_t alpha, PixelBox box);

}  // namespace pinewood
