/*
 * Holds pixels and does the work of decoding, placing, blending and blurring them. Units become
 * pixels through an image's box, and a placing is turned round to lead from the target's pixels
 * back to the source's, which is the direction resampling needs. `draw` picks among this program's
 * own routines and pixman, all kept within the clip that `clipTo` sets. Pixman keeps a source's
 * transform and filter on the source itself, so these are set anew before it is read. The smaller,
 * tinted and glowing copies are all built from that same drawing.
 */
#include "platform/drawing/image.h"

#include <SDL_pixels.h>
#include <png.h>

#include "platform/drawing/stretch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>

namespace pinewood {
namespace {

using Solid = Handle<pixman_image_t, pixman_image_unref>;

constexpr Colour kWhite{255, 255, 255, 255};
/// How often a halo's blur is added to itself, which widens it.
constexpr int kHaloStrength = 3;

Solid solid(Colour colour, float alpha = 1) {
    // The colour's own alpha and the extra one multiply into one share. A factor of 257 widens 8
    // bits to 16, as 255 * 257 = 65535; opaque white at alpha 0.5 gives 32767 in all four
    // channels.
    const float share = std::clamp(alpha, 0.0F, 1.0F) * colour.a / 255;
    const auto channel = [share](std::uint8_t value) {
        return static_cast<std::uint16_t>(value * 257 * share);
    };
    const pixman_color_t premultiplied{channel(colour.r), channel(colour.g), channel(colour.b), channel(255)};
    return Solid(pixman_image_create_solid_fill(&premultiplied));
}

void compose(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, const Image& target,
             const Rect& area) {
    const Rect whole{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
    // Cut to the target first, so a box far outside it ends here as empty.
    const Rect within = area.intersected(whole);
    if (within.empty()) return;
    const auto [x1, y1, x2, y2] = pixelsOf(within);
    // The target's position is passed for source and mask too, so their transforms must start from
    // the target's pixels, as those set by `aim` do.
    pixman_image_composite32(op, source, mask, target.pixman(), x1, y1, x1, y1, x1, y1, x2 - x1, y2 - y1);
}

void composeAll(pixman_op_t op, pixman_image_t* source, const Image& target) {
    compose(op, source, nullptr, target, target.toPixels()(target.box));
}

/// Lays the image's colours, taken as opaque, through its own alpha.
void premultiply(const Image& image) {
    // A second view of the same memory that ignores the alpha byte. IN then multiplies the colours
    // by the alpha already there: 200 under alpha 128 becomes 100, and the alpha stays. Running it
    // twice would darken the colours twice.
    const Handle<pixman_image_t, pixman_image_unref> colours(
        pixman_image_create_bits(PIXMAN_x8r8g8b8, image.width(), image.height(),
                                 static_cast<std::uint32_t*>(image.pixels()), image.stride()));
    pixman_image_composite32(PIXMAN_OP_IN, colours.get(), nullptr, image.pixman(), 0, 0, 0, 0, 0, 0,
                             image.width(), image.height());
}

/// Rounding must not turn a plain copy into a resampling.
float unrounded(float value) {
    constexpr float kRounding = 2e-5F;
    const float whole = std::round(value);
    // The tolerance grows with the value, as a float's error does: 1000.01 becomes 1000, being
    // within 0.02, while 1.0001 stays as it is.
    return std::abs(value - whole) < kRounding * (1 + std::abs(whole)) ? whole : value;
}

pixman_fixed_t fixed(float value) {
    return pixman_double_to_fixed(unrounded(value));
}

/// An alpha, in the shares from 0 to 256 that resampling counts in.
std::uint32_t shareOf(float alpha) {
    // Half gives 128 and full gives 256, so that a full share can be divided out by a shift of 8
    // bits without loss.
    return static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 256));
}

/// Whether a placing, from one image's pixels to another's, moves them by whole pixels and no more.
bool isPlainCopy(const Transform& t) {
    const auto whole = [](float value) { return value == std::round(value); };
    // Scales and offsets may be off by rounding, but a slant must be exactly zero.
    return t.b == 0 && t.c == 0 && unrounded(t.a) == 1 && unrounded(t.d) == 1 && whole(unrounded(t.tx)) &&
           whole(unrounded(t.ty));
}

/// A box blur along one axis.
Image smeared(const Image& source, int across, int down, pixman_op_t op, int times) {
    std::vector<pixman_fixed_t> kernel{pixman_int_to_fixed(across), pixman_int_to_fixed(down)};
    // Pixman wants the kernel's width and height first, then the weights. These are equal and add
    // up to about one: five of them are 13107 each, 65535 of 65536 together.
    kernel.resize(2 + static_cast<std::size_t>(across * down), pixman_fixed_1 / (across * down));
    // An earlier `aim` may have left its transform on the source, which would shift or scale the
    // blur.
    pixman_image_set_transform(source.pixman(), nullptr);
    pixman_image_set_filter(source.pixman(), PIXMAN_FILTER_CONVOLUTION, kernel.data(),
                            static_cast<int>(kernel.size()));
    Image result(source.width(), source.height(), source.box);
    // The result starts clear, so with ADD the blur is summed `times` over and stops at full:
    // three times over, an alpha of 60 becomes 180 and one of 100 becomes 255.
    for (int i = 0; i < times; ++i) composeAll(op, source.pixman(), result);
    return result;
}

}  // namespace

void freePixels(std::uint32_t* pixels) {
    std::free(pixels);
}

// The right and bottom edges are exclusive. An edge less than a hundredth of a pixel over a
// boundary does not claim the next pixel: 2.995 to 5.005 gives 3 to 5, not 2 to 6.
pixman_box32_t pixelsOf(const Rect& box) {
    constexpr float kRounding = 0.01F;
    return {static_cast<int>(std::floor(box.x + kRounding)), static_cast<int>(std::floor(box.y + kRounding)),
            static_cast<int>(std::ceil(box.right() - kRounding)),
            static_cast<int>(std::ceil(box.bottom() - kRounding))};
}

std::vector<pixman_box32_t> merged(std::span<const pixman_box32_t> boxes, int width, int height) {
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    pixman_region32_intersect_rect(&region, &region, 0, 0, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height));
    int count = 0;
    const pixman_box32_t* first = pixman_region32_rectangles(&region, &count);
    // The rectangles belong to the region, so they are copied out before it is freed.
    std::vector<pixman_box32_t> result(first, first + count);
    pixman_region32_fini(&region);
    return result;
}

std::vector<pixman_box32_t> mergedTiles(std::span<const pixman_box32_t> boxes, int width, int height,
                                        int tile) {
    // Rounded up, so that a partial tile at the edge counts: 40 pixels in tiles of 16 make 3
    // columns, and a run to the last one is cut from 48 back to 40 below.
    const int columns = (width + tile - 1) / tile;
    const int rows = (height + tile - 1) / tile;
    std::vector<std::uint8_t> marked(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    const auto at = [&](int row) { return marked.begin() + static_cast<std::ptrdiff_t>(row) * columns; };
    // Each row is only looked at from the first tile marked on it to the last.
    struct Span {
        int left;
        int right;
    };
    // A left of `columns` and a right of 0 stand for a row with nothing marked; the scan below
    // then starts at its own end and yields no run.
    std::vector<Span> spans(static_cast<std::size_t>(rows), {columns, 0});
    for (const auto& [x1, y1, x2, y2] : boxes) {
        const int left = std::max(x1, 0) / tile;
        const int right = std::min((x2 + tile - 1) / tile, columns);
        const int top = std::max(y1, 0) / tile;
        const int bottom = std::min((y2 + tile - 1) / tile, rows);
        // A box wholly beside the canvas ends up with no columns once its edges are held to the
        // grid.
        if (left >= right) continue;
        for (int row = top; row < bottom; ++row) {
            std::fill(at(row) + left, at(row) + right, 1);
            Span& span = spans[static_cast<std::size_t>(row)];
            span = {std::min(span.left, left), std::max(span.right, right)};
        }
    }
    // A row of tiles with the same runs as the one above widens that band, as the region's bands are joined.
    std::vector<pixman_box32_t> result;
    std::size_t band = 0;
    for (int row = 0; row < rows; ++row) {
        const std::size_t start = result.size();
        const auto [left, right] = spans[static_cast<std::size_t>(row)];
        const auto end = at(row) + right;
        for (auto run = at(row) + std::min(left, right); run != end;) {
            // A run ends at the first unmarked tile or at the row's last marked one, and the
            // search for the next begins there.
            const auto after = std::find(run, end, 0);
            result.push_back({static_cast<int>(run - at(row)) * tile, row * tile,
                              std::min(static_cast<int>(after - at(row)) * tile, width),
                              std::min((row + 1) * tile, height)});
            run = std::find(after, end, 1);
        }
        const std::size_t size = result.size() - start;
        // `band` is where the last band's boxes begin, and `start` where this row's do. They join
        // if there are equally many, with the same sides, and the band ends where this row begins;
        // an empty row between them breaks that last condition.
        const bool same = size > 0 && start - band == size && result[band].y2 == row * tile &&
                          std::equal(result.begin() + static_cast<std::ptrdiff_t>(band),
                                     result.begin() + static_cast<std::ptrdiff_t>(start),
                                     result.begin() + static_cast<std::ptrdiff_t>(start),
                                     [](const auto& above, const auto& below) {
                                         return above.x1 == below.x1 && above.x2 == below.x2;
                                     });
        if (same) {
            // The band grows down to this row's bottom and the row's own boxes are dropped. With
            // tiles of 16, columns 1 and 2 marked in rows 0 and 1 become one box from 16, 0 to 48,
            // 32.
            for (std::size_t i = band; i < start; ++i) result[i].y2 = result[start].y2;
            result.resize(start);
        } else if (size > 0) {
            band = start;
        }
    }
    return result;
}

Image::Image(int width, int height, const Rect& box, bool opaque) : box(box) {
    // A size of zero or less becomes one pixel, so there is always something to read.
    width = std::max(1, width);
    height = std::max(1, height);
    const int stride = width + 2;
    if (!opaque) {
        framed_.reset(static_cast<std::uint32_t*>(std::calloc(
            static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2), sizeof(std::uint32_t))));
        if (!framed_) throw std::bad_alloc();
    }
    // Pixman is pointed one row and one column into the framed block and does not own it. An image
    // 3 wide has rows of 5 pixels, so its first pixel is at index 6. For an opaque image pixman
    // allocates the memory itself.
    image_.reset(opaque ? pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, 0)
                        : pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, framed_.get() + stride + 1,
                                                   stride * 4));
    if (!image_) throw std::bad_alloc();
}

Image::Image(void* pixels, int width, int height, int stride, const Rect& box)
    : box(box),
      image_(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, static_cast<std::uint32_t*>(pixels),
                                      stride)) {
    if (!image_) throw std::bad_alloc();
}

Image::Image(const SDL_Surface& surface, const Rect& box) : Image(surface.w, surface.h, box) {
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels(), stride());
    // SDL converts the format but leaves colours unmultiplied, whereas all drawing here expects
    // them multiplied by alpha.
    premultiply(*this);
}

/// Straight into the image's own pixels: a second copy of a backdrop costs as much as decoding it.
Image Image::decoded(const Picture& picture, bool half) {
    const Bytes bytes = half ? picture.halfPng : picture.png;
    png_image png{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return {1, 1, picture.box};
    // Pixman's pixel is one 32-bit word with alpha on top, which on a little-endian machine lies
    // in memory as blue, green, red, alpha.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height), picture.box, picture.opaque);
    // A failure halfway leaves some rows written, so the image is dropped for a clear one.
    if (png_image_finish_read(&png, nullptr, image.pixels(), image.stride(), nullptr) == 0)
        return {1, 1, picture.box};
    if (!picture.opaque) premultiply(image);
    return image;
}

Transform Image::toPixels() const {
    // The box must have a width and height other than zero. With 400 pixels over a box from 100 to
    // 300, `across` is 2 and the offset -200, so 100 maps to 0 and 300 to 400.
    const float across = static_cast<float>(width()) / box.w;
    const float down = static_cast<float>(height()) / box.h;
    return {across, 0, 0, down, -box.x * across, -box.y * down};
}

void Image::aim(const Image& source, const Transform& placing) const {
    // Read from right to left: back from this image's pixels to the source's units, then on to the
    // source's pixels. Pixman asks for each target pixel where to read, hence the inverse.
    const Transform t = source.toPixels() * (toPixels() * placing).inverse();
    const pixman_transform_t matrix{{{fixed(t.a), fixed(t.c), fixed(t.tx)},
                                     {fixed(t.b), fixed(t.d), fixed(t.ty)},
                                     {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(source.pixman(), &matrix);
    pixman_image_set_filter(source.pixman(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // An upright backdrop keeps its edges solid however it is stretched.
    pixman_image_set_repeat(source.pixman(),
                            source.opaque() && t.b == 0 && t.c == 0 ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
}

void Image::clipTo(std::span<const pixman_box32_t> boxes) {
    // Kept here for the program's own drawing routines, while pixman gets the same boxes as a
    // region, which it copies. The boxes must not overlap: `eachClip` goes through them one by
    // one, so shared pixels would be blended twice.
    clip_.assign(boxes.begin(), boxes.end());
    pixman_region32_t region;
    pixman_region32_init_rects(&region, clip_.data(), static_cast<int>(clip_.size()));
    pixman_image_set_clip_region32(pixman(), clip_.empty() ? nullptr : &region);
    pixman_region32_fini(&region);
}

PixelRows Image::rows() const {
    // The stride is given in pixels here, not bytes, and the last value says whether a clear frame
    // surrounds them.
    return {static_cast<std::uint32_t*>(pixels()), width(), height(), stride() / 4, 0, 0, framed_ != nullptr};
}

std::optional<Image::Resampling> Image::resamplingOf(const Image& source, const Transform& placing,
                                                     float alpha) const {
    const Transform toSource = source.toPixels() * (toPixels() * placing).inverse();
    if ((toSource.b == 0 && toSource.c == 0 && toSource.a >= 0 && toSource.d >= 0) || source.opaque())
        return std::nullopt;
    // Not cut to the clip or to the image, so the same placing gives the same box whatever is
    // being redrawn; those who draw it do the cutting.
    const auto [x1, y1, x2, y2] = pixelsOf((toPixels() * placing)(source.box));
    return Resampling{toSource, {x1, y1, x2, y2}, shareOf(alpha)};
}

bool Image::reaches(const PixelBox& box) const {
    const auto meets = [&](const pixman_box32_t& clip) {
        // Edges are exclusive, so a box that ends at 10 does not meet a clip that starts at 10.
        return std::max(box.x1, clip.x1) < std::min(box.x2, clip.x2) &&
               std::max(box.y1, clip.y1) < std::min(box.y2, clip.y2);
    };
    return clip_.empty() ? meets({0, 0, width(), height()}) : std::any_of(clip_.begin(), clip_.end(), meets);
}

void Image::lay(const PixelRows& kept) {
    const PixelBox box{kept.x, kept.y, kept.x + kept.width, kept.y + kept.height};
    eachClip(box, [&](const PixelBox& part) { layOver(rows(), opaque(), kept, part); });
}

template <typename Draw>
void Image::eachClip(const PixelBox& box, Draw draw) const {
    // Stands in for an empty clip, and must live as long as the loop that looks at it through a
    // span.
    const std::array whole{pixman_box32_t{0, 0, width(), height()}};
    for (const pixman_box32_t& clip : clip_.empty() ? std::span<const pixman_box32_t>(whole) : clip_) {
        const PixelBox part{std::max(box.x1, clip.x1), std::max(box.y1, clip.y1), std::min(box.x2, clip.x2),
                            std::min(box.y2, clip.y2)};
        if (part.x1 < part.x2 && part.y1 < part.y2) draw(part);
    }
}

std::int64_t Image::reachedPixels(const PixelBox& box) const {
    std::int64_t pixels = 0;
    eachClip(box, [&](const PixelBox& part) {
        pixels += static_cast<std::int64_t>(part.x2 - part.x1) * static_cast<std::int64_t>(part.y2 - part.y1);
    });
    return pixels;
}

// Tries the special ways first: resampling for turned or mirrored pictures, stretching for upright
// ones, copying for opaque ones moved by whole pixels. Pixman does what remains, such as laying a
// picture with clear parts at whole pixels.
void Image::draw(const Image& source, const Transform& placing, float alpha) {
    if (const auto resampling = resamplingOf(source, placing, alpha)) {
        eachClip(resampling->box, [&](const PixelBox& part) {
            resampleOver(rows(), opaque(), source.rows(), resampling->toSource, resampling->alpha, part);
        });
        return;
    }
    // Upright, but stretched or between pixels.
    const Transform toSource = source.toPixels() * (toPixels() * placing).inverse();
    const PixelRows from = source.rows();
    if (!isPlainCopy(toSource) && toSource.a > 0 && toSource.d > 0 && (source.opaque() || from.clearAround)) {
        const Rect area = (toPixels() * placing)(source.box);
        if (area.empty()) return;
        const auto [x1, y1, x2, y2] = pixelsOf(area);
        // Gathered first because the stretching takes all parts in one call.
        std::vector<PixelBox> parts;
        eachClip({x1, y1, x2, y2}, [&](const PixelBox& part) { parts.push_back(part); });
        stretchOver(rows(), opaque(), from, source.opaque(),
                    {toSource.a, toSource.d, toSource.tx, toSource.ty}, shareOf(alpha), parts);
        return;
    }
    // What covers all it lies on is copied, as laying it over would come to the same.
    if (source.opaque() && alpha >= 1 && isPlainCopy(toSource)) {
        PixelRows copied = from;
        // The offset leads from this image to the source, so its negative is where the source's
        // corner lies here: -30 puts it at column 30.
        copied.x = -static_cast<int>(unrounded(toSource.tx));
        copied.y = -static_cast<int>(unrounded(toSource.ty));
        return eachClip({copied.x, copied.y, copied.x + copied.width, copied.y + copied.height},
                        [&](const PixelBox& part) { copyOver(rows(), copied, part); });
    }
    aim(source, placing);
    // As a mask, only the veil's alpha counts; at full alpha none is needed.
    const Solid veil = alpha < 1 ? solid(kWhite, alpha) : nullptr;
    compose(PIXMAN_OP_OVER, source.pixman(), veil.get(), *this, (toPixels() * placing)(source.box));
}

void Image::drawThrough(const Image& source, const Image& mask, const Transform& placing) {
    // Both are aimed at this image's pixels, the source by its own box and the mask by its
    // placing, so that one position reads matching pixels of each. Nothing outside the mask's box
    // is drawn.
    aim(source, {});
    aim(mask, placing);
    compose(PIXMAN_OP_OVER, source.pixman(), mask.pixman(), *this, (toPixels() * placing)(mask.box));
}

void Image::fill(const Rect& area, Colour colour, float alpha) {
    // Pixels that the area covers in part are filled like the others: edges at 2.4 and 5.6 fill
    // from 2 up to 6.
    compose(PIXMAN_OP_OVER, solid(colour, alpha).get(), nullptr, *this, toPixels()(area));
}

const std::vector<Image::Ink>& Image::ink() const {
    // Kept from the first call on and not renewed by later drawing, so ask once the pixels are
    // final.
    if (ink_) return *ink_;
    const PixelRows all = rows();
    const bool solid = opaque();
    // The last band may be shorter: 20 rows make 3 bands, the last of 4 rows. Each starts with
    // `first` above `last`, meaning no ink.
    ink_.emplace(static_cast<std::size_t>((all.height + kInkRows - 1) / kInkRows), Ink{all.width, 0});
    for (int y = 0; y < all.height; ++y) {
        const std::uint32_t* row = all.pixels + static_cast<std::ptrdiff_t>(y) * all.stride;
        Ink& band = (*ink_)[static_cast<std::size_t>(y / kInkRows)];
        // The top byte of an opaque image is not alpha and must not be read as such.
        const auto inked = [&](int x) { return solid || row[x] >> 24U != 0; };
        int first = 0;
        while (first < band.first && !inked(first)) ++first;
        if (first == all.width) continue;
        int last = all.width;
        while (last > band.last && !inked(last - 1)) --last;
        // Both searches stop at the band's present edges, since ink between them changes nothing:
        // with a band from 10 to 20, ink at 15 leaves it alone and ink at 5 widens it.
        band = {std::min(band.first, first), std::max(band.last, last)};
    }
    return *ink_;
}

Image Image::halved() const {
    // An odd size rounds up, 5 to 3. The box stays the same, so drawing unmoved does the
    // shrinking.
    Image half((width() + 1) / 2, (height() + 1) / 2, box, opaque());
    half.draw(*this, {});
    return half;
}

Image Image::shrunk(float factor) const {
    const auto scaled = [factor](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * factor)));
    };
    Image smaller(scaled(width()), scaled(height()), box, opaque());
    smaller.draw(*this, {});
    return smaller;
}

Image Image::tinted(Colour colour) const {
    Image copy(width(), height(), box, opaque());
    copy.draw(*this, {});
    // ATOP lays the colour only as far as the copy has alpha and leaves that alpha as it was, so
    // clear parts stay clear.
    composeAll(PIXMAN_OP_ATOP, solid(colour).get(), copy);
    return copy;
}

Image Image::halo(Colour colour, float reach) const {
    // Taken from the horizontal scale and used for both directions.
    const float density = toPixels().a;
    const Rect wider{box.x - reach, box.y - reach, box.w + 2 * reach, box.h + 2 * reach};
    Image shape(static_cast<int>(wider.w * density), static_cast<int>(wider.h * density), wider);
    shape.draw(*this, {});
    // Made odd so that the blur has a middle pixel and does not shift the shape. A reach of 3 at 2
    // pixels a unit gives 7, which spreads 3 pixels each way; the two rounds below spread 6, just
    // the margin added above.
    const int span = static_cast<int>(reach * density) | 1;
    Image blurred = smeared(smeared(shape, span, 1, PIXMAN_OP_SRC, 1), 1, span, PIXMAN_OP_ADD, kHaloStrength);
    blurred = smeared(smeared(blurred, span, 1, PIXMAN_OP_SRC, 1), 1, span, PIXMAN_OP_ADD, 2);
    // The blur still carries the picture's colours; IN puts the given colour in their place and
    // keeps the blurred alpha.
    composeAll(PIXMAN_OP_IN, solid(colour).get(), blurred);
    return blurred;
}

}  // namespace pinewood
