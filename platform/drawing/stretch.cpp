#include "platform/drawing/stretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/channels.h"

namespace pinewood {
namespace {

using namespace channels;

/// Pixels are laid eight at a time.
constexpr int kBlock = 8;
/// How far past a row's last needed pixel eight taps may read: two blocks and the pixel beside them.
constexpr int kSlack = 3 * kBlock;

/// Where a target's pixel reads the source along one axis: the first of two source pixels, and how much of
/// the second, from 0 to 255.
struct Tap {
    int first;
    std::uint32_t share;
};

/// How the target's pixels read the source along one axis.
struct Axis {
    double scale;
    double offset;
    int size;     ///< The source's.
    bool padded;  ///< Its edge pixels reach on beyond it; otherwise a clear pixel lies on either side.

    Tap operator()(int pixel) const {
        // Far outside, a tap only has to stay outside.
        const double at = std::clamp((pixel + 0.5) * scale + offset - 0.5, -2.0, size + 1.0);
        const auto fixed = static_cast<std::int64_t>(std::floor(at * (1 << kFixedBits)));
        const Tap tap{static_cast<int>(fixed >> kFixedBits), static_cast<std::uint32_t>(fixed >> 8) & 0xffU};
        if (padded && tap.first < 0) return {0, 0};
        if (padded && tap.first >= size - 1) return {size - 1, 0};
        return tap;
    }

    /// Whether the tap reads anything but clear pixels.
    bool reads(const Tap& tap) const { return tap.first >= -1 && tap.first < size; }
};

/// What one row of the target reads: the source's row mixed with the next, from column `from` on.
struct Mixed {
    const std::uint32_t* pixels;
    int from;
};

#if defined(PINEWOOD_WIDE_RESAMPLING)
PINEWOOD_WIDE_INLINE __m256i loaded(const std::uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

/// Eight pixels from `from` on, shuffled to `places`, each of which counts from 0 to 7.
PINEWOOD_WIDE_INLINE __m256i picked(const std::uint32_t* from, __m256i places) {
    return _mm256_permutevar8x32_epi32(loaded(from), places);
}

/// As `mixRows`, eight pixels at a time; gives how many it mixed.
PINEWOOD_WIDE int mixRowsWide(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t share,
                              int count, std::uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lowerShare = _mm256_set1_epi16(static_cast<short>(share));
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        const __m256i top = loaded(upper + i);
        const __m256i bottom = loaded(lower + i);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            _mm256_packus_epi16(
                between(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero), lowerShare),
                between(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero), lowerShare)));
    }
    return i;
}

/// Of eight columns, the pixel that each reads in a mixed row and the one right of it. Where they lie within
/// two blocks, which they do unless the source is shrunk to under half, they are loaded and shuffled into
/// place, which costs less than gathering.
PINEWOOD_WIDE_INLINE Pair pairsOf(const Mixed& mixed, const std::int32_t* first) {
    const int base = first[0];
    const __m256i places =
        _mm256_sub_epi32(loaded(reinterpret_cast<const std::uint32_t*>(first)), _mm256_set1_epi32(base));
    const int reach = first[kBlock - 1] - base;
    const std::uint32_t* at = mixed.pixels + base - mixed.from;
    if (reach < kBlock) return {picked(at, places), picked(at + 1, places)};
    if (reach < 2 * kBlock) {
        const __m256i further = _mm256_cmpgt_epi32(places, _mm256_set1_epi32(kBlock - 1));
        return {_mm256_blendv_epi8(picked(at, places), picked(at + kBlock, places), further),
                _mm256_blendv_epi8(picked(at + 1, places), picked(at + kBlock + 1, places), further)};
    }
    const auto* whole = reinterpret_cast<const int*>(at);
    return {_mm256_i32gather_epi32(whole, places, 4), _mm256_i32gather_epi32(whole + 1, places, 4)};
}

/// As `layRow`, eight pixels at a time; gives how many it laid.
template <bool kCopy>
PINEWOOD_WIDE int layRowWide(std::uint32_t* out, std::uint32_t filled, const Mixed& mixed,
                             const std::int32_t* first, const std::uint32_t* shares, std::uint32_t alpha,
                             int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i share = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(filled));
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        const auto [left, right] = pairsOf(mixed, first + i);
        // What is clear all round leaves the pixels as they are, and unwritten memory unwritten.
        if (!kCopy && _mm256_testz_si256(_mm256_or_si256(left, right), _mm256_or_si256(left, right)) != 0)
            continue;
        const __m256i weights = loaded(shares + i);
        __m256i low = between(_mm256_unpacklo_epi8(left, zero), _mm256_unpacklo_epi8(right, zero),
                              _mm256_unpacklo_epi32(weights, weights));
        __m256i high = between(_mm256_unpackhi_epi8(left, zero), _mm256_unpackhi_epi8(right, zero),
                               _mm256_unpackhi_epi32(weights, weights));
        if (alpha < kWeightOne) {
            low = _mm256_srli_epi16(_mm256_mullo_epi16(low, share), 8);
            high = _mm256_srli_epi16(_mm256_mullo_epi16(high, share), 8);
        }
        auto* const place = reinterpret_cast<__m256i*>(out + i);
        if (!kCopy) {
            const __m256i under = _mm256_or_si256(_mm256_loadu_si256(place), fill);
            low = over(low, _mm256_unpacklo_epi8(under, zero));
            high = over(high, _mm256_unpackhi_epi8(under, zero));
        }
        _mm256_storeu_si256(place, _mm256_packus_epi16(low, high));
    }
    return i;
}
#endif

/// Mixes `count` pixels of two rows, `share` of the lower.
void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t share, int count,
             std::uint32_t* out) {
    int x = 0;
#if defined(PINEWOOD_WIDE_RESAMPLING)
    if (usesWideResampling()) x = mixRowsWide(upper, lower, share, count, out);
#endif
    for (; x < count; ++x) out[x] = blend(upper[x], lower[x], share);
}

/// Lays one row of `count` pixels from `out` on, the `j`th of which reads the mixed row at `first[j]` and the
/// pixel right of it, with `shares[j]` of that one.
template <bool kCopy>
void layRow(std::uint32_t* out, std::uint32_t filled, const Mixed& mixed, const std::int32_t* first,
            const std::uint32_t* shares, std::uint32_t alpha, int count) {
    int j = 0;
#if defined(PINEWOOD_WIDE_RESAMPLING)
    if (usesWideResampling()) j = layRowWide<kCopy>(out, filled, mixed, first, shares, alpha, count);
#endif
    for (; j < count; ++j) {
        const std::uint32_t* pair = mixed.pixels + first[j] - mixed.from;
        if (!kCopy && (pair[0] | pair[1]) == 0) continue;
        std::uint32_t pixel = blend(pair[0], pair[1], shares[j] & 0xffffU);
        if (alpha < kWeightOne) pixel = scaled(pixel, alpha);
        out[j] = kCopy ? pixel : laidOver(pixel, out[j], filled);
    }
}

}  // namespace

void stretchOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source, bool opaqueSource,
                 const Upright& toSource, std::uint32_t alpha, std::span<const PixelBox> boxes) {
    if (boxes.empty()) return;
    const Axis across{toSource.across, toSource.left, source.width, opaqueSource};
    const Axis down{toSource.down, toSource.top, source.height, opaqueSource};
    // The columns are weighed once for all the boxes, over all that they span on the target.
    int left = target.x + target.width;
    int right = target.x;
    for (const PixelBox& box : boxes) {
        left = std::min(left, std::max(box.x1, target.x));
        right = std::max(right, std::min(box.x2, target.x + target.width));
    }
    if (left >= right) return;
    // The source pixel that each column reads first, and how much of the next, twice for two channels at a
    // time; kept from call to call, as they are needed many times a picture.
    thread_local std::vector<std::int32_t> firsts;
    thread_local std::vector<std::uint32_t> shares;
    thread_local std::vector<std::uint32_t> mixed;
    firsts.resize(static_cast<std::size_t>(right - left));
    shares.resize(firsts.size());
    for (int x = left; x < right; ++x) {
        const Tap tap = across(x);
        firsts[static_cast<std::size_t>(x - left)] = tap.first;
        shares[static_cast<std::size_t>(x - left)] = tap.share | tap.share << 16U;
    }
    const auto reads = [&](int x) { return across.reads({firsts[x - left], 0}); };
    const bool copy = opaqueSource && alpha >= kWeightOne;
    const std::uint32_t filled = opaqueTarget ? kOpaque : 0;
    for (const PixelBox& given : boxes) {
        PixelBox box{std::max(given.x1, left), std::max(given.y1, target.y), std::min(given.x2, right),
                     std::min(given.y2, target.y + target.height)};
        while (box.x1 < box.x2 && !reads(box.x1)) ++box.x1;
        while (box.x2 > box.x1 && !reads(box.x2 - 1)) --box.x2;
        if (box.x1 >= box.x2) continue;
        const std::int32_t* first = firsts.data() + (box.x1 - left);
        const std::uint32_t* share = shares.data() + (box.x1 - left);
        const int count = box.x2 - box.x1;
        const int from = first[0];
        // The pixel right of the last column's, where it lies on the source or on the clear pixel beside it.
        const int to = std::min(first[count - 1] + 1, opaqueSource ? source.width - 1 : source.width);
        mixed.assign(static_cast<std::size_t>(to - from) + 1 + kSlack, 0);
        for (int y = box.y1; y < box.y2; ++y) {
            const Tap row = down(y);
            if (!down.reads(row)) continue;
            const std::uint32_t* upper =
                source.pixels + static_cast<std::ptrdiff_t>(row.first) * source.stride;
            if (row.share == 0) {
                std::copy(upper + from, upper + to + 1, mixed.begin());
            } else {
                mixRows(upper + from, upper + source.stride + from, row.share, to - from + 1, mixed.data());
            }
            std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y - target.y) * target.stride +
                                 (box.x1 - target.x);
            if (copy) {
                layRow<true>(out, filled, {mixed.data(), from}, first, share, alpha, count);
            } else {
                layRow<false>(out, filled, {mixed.data(), from}, first, share, alpha, count);
            }
        }
    }
}

}  // namespace pinewood
