#pragma once

#include <SDL_surface.h>
#include <pixman.h>

#include <optional>
#include <vector>

#include "platform/drawing/resample.h"

#include "platform/handle.h"
#include "platform/screen.h"

namespace pinewood {

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

/// Frees pixels that `std::calloc` gave.
void freePixels(std::uint32_t* pixels);

/// Pixels with premultiplied alpha, which cover `box` in somebody's units.
class Image {
public:
    /// Clear, or black if opaque. One that is not has a clear pixel all round that nothing draws on, so that
    /// resampling it needs no checks along its edges.
    Image(int width, int height, const Rect& box, bool opaque = false);
    /// Opaque pixels in somebody else's memory, which outlives the image, with `stride` bytes a row.
    Image(void* pixels, int width, int height, int stride, const Rect& box);
    /// A copy of the surface.
    Image(const SDL_Surface& surface, const Rect& box);
    /// A picture that cannot be read gives a clear image.
    static Image decoded(const Picture& picture, bool half);

    Rect box;

    pixman_image_t* pixman() const { return image_.get(); }
    int width() const { return pixman_image_get_width(pixman()); }
    int height() const { return pixman_image_get_height(pixman()); }
    int stride() const { return pixman_image_get_stride(pixman()); }
    void* pixels() const { return pixman_image_get_data(pixman()); }
    bool opaque() const { return pixman_image_get_format(pixman()) == PIXMAN_x8r8g8b8; }
    std::size_t bytes() const {
        return static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height());
    }

    /// Takes units to this image's pixels.
    Transform toPixels() const;

    /// Of a band of rows, the columns from the first that is not clear up to the last; none if `first` is not
    /// below `last`.
    struct Ink {
        int first;
        int last;
    };
    static constexpr int kInkRows = 8;
    /// The ink of each band of `kInkRows` rows, from the top; worked out when first asked for.
    const std::vector<Ink>& ink() const;

    /// Drawing reaches only these pixels, or all if there are none.
    void clipTo(std::span<const pixman_box32_t> boxes);

    /// Lays `source` over this image; `placing` takes the source's units to this image's.
    void draw(const Image& source, const Transform& placing, float alpha = 1);

    /// How `draw` lays a turned or mirrored picture, which it resamples itself.
    struct Resampling {
        Transform toSource;  ///< From this image's pixels to the source's.
        PixelBox box;        ///< What it may cover.
        std::uint32_t alpha;
    };
    /// Nothing where `draw` leaves the work to pixman.
    std::optional<Resampling> resamplingOf(const Image& source, const Transform& placing, float alpha) const;
    /// Whether drawing may reach any pixel of the box.
    bool reaches(const PixelBox& box) const;
    /// How many pixels of the box drawing reaches.
    std::int64_t reachedPixels(const PixelBox& box) const;
    /// Lays pixels that a resampling laid on clear rows before, as `draw` would lay them here.
    void lay(const PixelRows& kept);
    PixelRows rows() const;
    /// The same for an unmoved `source`, as far as `mask`, placed by `placing`, covers it.
    void drawThrough(const Image& source, const Image& mask, const Transform& placing);
    void fill(const Rect& area, Colour colour, float alpha = 1);

    /// With half as many pixels each way.
    Image halved() const;
    /// With `factor` as many pixels each way, from a half to one.
    Image shrunk(float factor) const;
    /// Blended towards `colour` by its alpha.
    Image tinted(Colour colour) const;
    /// The silhouette, widened and blurred by `reach` units.
    Image halo(Colour colour, float reach) const;

private:
    /// Calls `draw` with each part of `box` that drawing reaches.
    template <typename Draw>
    void eachClip(const PixelBox& box, Draw draw) const;
    /// Makes `source` read as if it lay on this image's pixels.
    void aim(const Image& source, const Transform& placing) const;

    /// The pixels with their clear frame, where the image has one. The system zeroes them, so that what is
    /// never drawn on takes no memory.
    Handle<std::uint32_t, freePixels> framed_;
    Handle<pixman_image_t, pixman_image_unref> image_;
    std::vector<pixman_box32_t> clip_;
    mutable std::optional<std::vector<Ink>> ink_;
};

/// The whole pixels that a box touches.
pixman_box32_t pixelsOf(const Rect& box);

/// What the boxes cover of `width` by `height` pixels, as boxes that do not overlap.
std::vector<pixman_box32_t> merged(std::span<const pixman_box32_t> boxes, int width, int height);
/// As `merged`, to the same boxes, for boxes whose edges lie on a grid of `tile` pixels; found by marking the
/// tiles, which costs far less than sorting and joining many boxes.
std::vector<pixman_box32_t> mergedTiles(std::span<const pixman_box32_t> boxes, int width, int height,
                                        int tile);

}  // namespace pinewood
