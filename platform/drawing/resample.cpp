#include "platform/drawing/resample.h"

#include <algorithm>
#include <cmath>

namespace pinewood {
namespace {

constexpr std::uint32_t kEvenChannels = 0x00ff00ffU;
constexpr std::uint32_t kOddChannels = 0xff00ff00U;
constexpr std::uint32_t kOpaque = 0xff000000U;
constexpr int kFixedBits = 16;
constexpr double kFixedOne = 1 << kFixedBits;
constexpr std::uint32_t kWeightOne = 256;

/// Of two pixels, `share` (0 to 256) of the second. Two channels are worked on at a time.
std::uint32_t blend(std::uint32_t first, std::uint32_t second, std::uint32_t share) {
    const std::uint32_t rest = kWeightOne - share;
    const std::uint32_t even = ((first & kEvenChannels) * rest + (second & kEvenChannels) * share) >> 8U;
    const std::uint32_t odd =
        ((first >> 8U) & kEvenChannels) * rest + ((second >> 8U) & kEvenChannels) * share;
    return (even & kEvenChannels) | (odd & kOddChannels);
}

/// All channels times `factor` / 256.
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t factor) {
    const std::uint32_t even = ((pixel & kEvenChannels) * factor) >> 8U;
    const std::uint32_t odd = ((pixel >> 8U) & kEvenChannels) * factor;
    return (even & kEvenChannels) | (odd & kOddChannels);
}

struct Sampler {
    const PixelRows& image;

    std::uint32_t at(int x, int y) const {
        const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
        return inside ? image.pixels[static_cast<std::ptrdiff_t>(y) * image.stride + x] : 0;
    }

    /// At fixed-point coordinates that name the top left of four pixels.
    std::uint32_t operator()(std::int32_t u, std::int32_t v) const {
        const int x = u >> kFixedBits;
        const int y = v >> kFixedBits;
        const auto across = static_cast<std::uint32_t>(u >> 8) & 0xffU;
        const auto down = static_cast<std::uint32_t>(v >> 8) & 0xffU;
        std::uint32_t top = 0;
        std::uint32_t bottom = 0;
        if (static_cast<unsigned>(x) < static_cast<unsigned>(image.width - 1) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(image.height - 1)) {
            const std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride + x;
            if ((row[0] | row[1] | row[image.stride] | row[image.stride + 1]) == 0) return 0;
            top = blend(row[0], row[1], across);
            bottom = blend(row[image.stride], row[image.stride + 1], across);
        } else {
            top = blend(at(x, y), at(x + 1, y), across);
            bottom = blend(at(x, y + 1), at(x + 1, y + 1), across);
        }
        return blend(top, bottom, down);
    }
};

/// The part of [first, last) at which `start + step x` lies within [low, high).
void narrow(double start, double step, double low, double high, int& first, int& last) {
    if (step == 0) {
        if (start < low || start >= high) last = first;
        return;
    }
    double from = (low - start) / step;
    double to = (high - start) / step;
    if (step < 0) std::swap(from, to);
    // A nearly upright placing puts the ends far away, which no int holds.
    first =
        static_cast<int>(std::clamp(std::floor(from), static_cast<double>(first), static_cast<double>(last)));
    last = static_cast<int>(
        std::clamp(std::ceil(to) + 1, static_cast<double>(first), static_cast<double>(last)));
}

}  // namespace

void resampleOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source,
                  const Transform& toSource, std::uint32_t alpha, PixelBox box) {
    box.x1 = std::max(box.x1, 0);
    box.y1 = std::max(box.y1, 0);
    box.x2 = std::min(box.x2, target.width);
    box.y2 = std::min(box.y2, target.height);
    const Sampler sample{source};
    const auto width = static_cast<double>(source.width);
    const auto height = static_cast<double>(source.height);
    const std::uint32_t filled = opaqueTarget ? kOpaque : 0;
    for (int y = box.y1; y < box.y2; ++y) {
        // Pixels are sampled at their centres, and the four source pixels around a point begin half a pixel
        // up and to the left of it.
        const double centreY = y + 0.5;
        const double u0 = toSource.c * centreY + toSource.tx - 0.5;
        const double v0 = toSource.d * centreY + toSource.ty - 0.5;
        const auto at = [&](double start, double step, int x) { return start + step * (x + 0.5); };
        int first = box.x1;
        int last = box.x2;
        narrow(at(u0, toSource.a, 0), toSource.a, -1, width, first, last);
        narrow(at(v0, toSource.b, 0), toSource.b, -1, height, first, last);
        first = std::max(first, box.x1);
        last = std::min(last, box.x2);
        if (first >= last) continue;
        // Counted from the row's first pixel, so that a pixel comes out the same whatever part is drawn.
        const auto du = static_cast<std::int64_t>(std::lround(toSource.a * kFixedOne));
        const auto dv = static_cast<std::int64_t>(std::lround(toSource.b * kFixedOne));
        auto u = static_cast<std::int32_t>(
            static_cast<std::int64_t>(std::floor(at(u0, toSource.a, 0) * kFixedOne)) + first * du);
        auto v = static_cast<std::int32_t>(
            static_cast<std::int64_t>(std::floor(at(v0, toSource.b, 0) * kFixedOne)) + first * dv);
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
        for (int x = first; x < last;
             ++x, u += static_cast<std::int32_t>(du), v += static_cast<std::int32_t>(dv)) {
            std::uint32_t pixel = sample(u, v);
            if (alpha < kWeightOne) pixel = scaled(pixel, alpha);
            const std::uint32_t cover = pixel >> 24U;
            if (cover == 0) continue;
            out[x] = cover == 0xffU ? pixel : pixel + scaled(out[x] | filled, kWeightOne - cover);
        }
    }
}

}  // namespace pinewood
