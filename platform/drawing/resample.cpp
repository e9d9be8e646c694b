#include "platform/drawing/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/drawing/channels.h"

namespace pinewood {
namespace {

using namespace channels;

constexpr double kFixedOne = 1 << kFixedBits;

/// Four pixels around a point, two from each row, weighed by `across` and `down` (0 to 256 each). The
/// channels are worked on side by side, in sixteen bits each.
std::uint32_t interpolated(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t across,
                           std::uint32_t down) {
#if defined(__GNUC__)
    using Wide = std::uint16_t __attribute__((vector_size(16)));
    using Narrow = std::uint8_t __attribute__((vector_size(8)));
    Narrow upper;
    Narrow lower;
    std::memcpy(&upper, top, sizeof upper);
    std::memcpy(&lower, bottom, sizeof lower);
    const auto downward = static_cast<std::uint16_t>(down);
    const auto sideways = static_cast<std::uint16_t>(across);
    const Wide column =
        (__builtin_convertvector(upper, Wide) * static_cast<std::uint16_t>(kWeightOne - down) +
         __builtin_convertvector(lower, Wide) * downward) >>
        8;
    const Wide right = __builtin_shufflevector(column, column, 4, 5, 6, 7, 0, 1, 2, 3);
    const Wide point = (column * static_cast<std::uint16_t>(kWeightOne - across) + right * sideways) >> 8;
    const Narrow bytes = __builtin_convertvector(point, Narrow);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
#else
    return blend(blend(top[0], top[1], across), blend(bottom[0], bottom[1], across), down);
#endif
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
        if (static_cast<unsigned>(x) < static_cast<unsigned>(image.width - 1) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(image.height - 1)) {
            const std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride + x;
            if ((row[0] | row[1] | row[image.stride] | row[image.stride + 1]) == 0) return 0;
            return interpolated(row, row + image.stride, across, down);
        }
        // Along a part's edge, most of what lies around a point is clear.
        const std::array corners{at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)};
        if ((corners[0] | corners[1] | corners[2] | corners[3]) == 0) return 0;
        return blend(blend(corners[0], corners[1], across), blend(corners[2], corners[3], across), down);
    }
};

/// Where a row's pixels sample the source, in fixed point.
struct Walk {
    std::int64_t u0;
    std::int64_t v0;
    std::int64_t du;
    std::int64_t dv;

    std::int32_t u(int x) const { return static_cast<std::int32_t>(u0 + x * du); }
    std::int32_t v(int x) const { return static_cast<std::int32_t>(v0 + x * dv); }
};

#if defined(__SSE2__)
/// Asks for the source pixels that the target's rows below will read around the point at `column` and `row`,
/// which lies inside the source. A turned part is read across its rows, a few pixels from each, which
/// the CPU does not foresee by itself, so that without asking ahead each new row waits on memory. Always
/// inlined, as a compiler may take a call that only asks for memory for one that does nothing, and drop it.
[[gnu::always_inline]] inline void readAhead(const PixelRows& source, int column, int row) {
    constexpr int kRowsAhead = 3;
    const int ahead = std::min(row + kRowsAhead, source.height - 1);
    _mm_prefetch(reinterpret_cast<const char*>(source.pixels +
                                               static_cast<std::ptrdiff_t>(ahead) * source.stride + column),
                 _MM_HINT_T0);
}
#endif

/// Lays pixels from `from` on, two at a time, up to `to` at most, where all four source pixels around every
/// point lie inside the source; gives where it stopped. The arithmetic is the sampler's, so that the pixels
/// come out the same.
int laySpan([[maybe_unused]] std::uint32_t* out, [[maybe_unused]] std::uint32_t filled,
            [[maybe_unused]] const PixelRows& source, [[maybe_unused]] const Walk& walk,
            [[maybe_unused]] std::uint32_t alpha, int from, [[maybe_unused]] int to) {
#if defined(__SSE2__)
    const std::ptrdiff_t stride = source.stride;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(static_cast<short>(kWeightOne));
    const __m128i share = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(filled));
    /// The pixels around a point, two from each row, and how far the point lies across and down.
    struct Around {
        __m128i upper;
        __m128i lower;
        int across;
        int down;
    };
    const auto around = [&](int x) {
        const std::int32_t u = walk.u(x);
        const std::int32_t v = walk.v(x);
        const std::uint32_t* row =
            source.pixels + static_cast<std::ptrdiff_t>(v >> kFixedBits) * stride + (u >> kFixedBits);
        return Around{_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + stride)), (u >> 8) & 0xff,
                      (v >> 8) & 0xff};
    };
    /// One pixel, as four 32-bit channels, from its four neighbours.
    const auto interpolate = [&](const Around& point) {
        const __m128i downward = _mm_set1_epi16(static_cast<short>(point.down));
        const __m128i column = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(point.upper, zero), _mm_sub_epi16(one, downward)),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(point.lower, zero), downward)),
            8);
        // Each channel of the left pixel beside the same of the right one.
        const __m128i pairs = _mm_unpacklo_epi16(column, _mm_srli_si128(column, 8));
        const auto across = static_cast<unsigned>(point.across);
        const __m128i weights = _mm_set1_epi32(static_cast<int>(across << 16U | (kWeightOne - across)));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 8);
    };
    int x = from;
    for (; x + 2 <= to; x += 2) {
        if ((x - from) % 8 == 0) {
            for (const int point : {x, std::min(x + 7, to - 1)})
                readAhead(source, walk.u(point) >> kFixedBits, walk.v(point) >> kFixedBits);
        }
        const Around left = around(x);
        const Around right = around(x + 1);
        // Clear all round, as much of a part's box is, they are left as they are.
        const __m128i any =
            _mm_or_si128(_mm_or_si128(left.upper, left.lower), _mm_or_si128(right.upper, right.lower));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xffff) continue;
        __m128i pixels = _mm_packs_epi32(interpolate(left), interpolate(right));
        if (alpha < kWeightOne) pixels = _mm_srli_epi16(_mm_mullo_epi16(pixels, share), 8);
        __m128i* const place = reinterpret_cast<__m128i*>(out + x);
        const __m128i under = _mm_unpacklo_epi8(_mm_or_si128(_mm_loadl_epi64(place), fill), zero);
        _mm_storel_epi64(place, _mm_packus_epi16(over(pixels, under), zero));
    }
    return x;
#else
    return from;
#endif
}

#if defined(PINEWOOD_WIDE_RESAMPLING)
/// Of eight fixed-point numbers, the fraction's high byte, in all four channels of a pixel: for the pixels 0,
/// 1, 4 and 5 and for 2, 3, 6 and 7, as their channels are unpacked.
PINEWOOD_WIDE_INLINE Pair weightsOf(__m256i fixed) {
    const __m256i weight = _mm256_and_si256(_mm256_srli_epi32(fixed, 8), _mm256_set1_epi32(0xff));
    const __m256i twice = _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16));
    return {_mm256_unpacklo_epi32(twice, twice), _mm256_unpackhi_epi32(twice, twice)};
}

/// Of eight places in `pixels`, the pixel at each and the one right of it. Loaded a pair at a time, which
/// costs less than gathering.
PINEWOOD_WIDE_INLINE Pair pairsAt(const std::uint32_t* pixels, __m256i at) {
    alignas(32) std::array<std::int32_t, 8> places{};
    _mm256_store_si256(reinterpret_cast<__m256i*>(places.data()), at);
    const auto pair = [&](std::size_t i) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + places[i]));
    };
    const auto twice = [&](std::size_t i) { return _mm_unpacklo_epi64(pair(i), pair(i + 1)); };
    const __m256i first = _mm256_setr_m128i(twice(0), twice(4));
    const __m256i second = _mm256_setr_m128i(twice(2), twice(6));
    constexpr int kLefts = 0x88;
    constexpr int kRights = 0xdd;
    return {_mm256_castps_si256(
                _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), kLefts)),
            _mm256_castps_si256(
                _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), kRights))};
}

/// The pixels around eight points of a walk: at each point and right of it, in the upper row and the lower.
struct AroundEight {
    __m256i upperLeft;
    __m256i upperRight;
    __m256i lowerLeft;
    __m256i lowerRight;
};

/// Of eight points on a line, in whole source pixels, the first's and the last's, which lie furthest apart.
struct Ends {
    std::int32_t startColumn;
    std::int32_t endColumn;
    std::int32_t startRow;
    std::int32_t endRow;
};

PINEWOOD_WIDE_INLINE Ends endsOf(__m256i columns, __m256i rows) {
    return {_mm256_cvtsi256_si32(columns), _mm256_extract_epi32(columns, 7), _mm256_cvtsi256_si32(rows),
            _mm256_extract_epi32(rows, 7)};
}

/// The pixels around eight points on a line, at `columns` and `rows` of the source, whose ends are `ends`.
PINEWOOD_WIDE_INLINE AroundEight aroundEight(const PixelRows& source, __m256i columns, __m256i rows,
                                             const Ends& ends) {
    const std::uint32_t* const upper = source.pixels;
    const std::ptrdiff_t stride = source.stride;
    // A nearly upright part has its eight points in two rows at most, within nine pixels: then the rows are
    // loaded a run at a time, shuffled into place, and picked for each point.
    const auto [startColumn, endColumn, startRow, endRow] = ends;
    const std::int32_t top = std::min(startRow, endRow);
    const std::int32_t left = std::min(startColumn, endColumn);
    if (std::max(startRow, endRow) - top <= 1 && std::max(startColumn, endColumn) - left <= 7 &&
        left + 9 <= source.width) {
        const __m256i lanes = _mm256_sub_epi32(columns, _mm256_set1_epi32(left));
        const __m256i below = _mm256_cmpgt_epi32(rows, _mm256_set1_epi32(top));
        const std::uint32_t* const run = upper + top * stride + left;
        // The row under both only matters where the points lie in two rows, and only then lies in the source.
        const std::uint32_t* const third = startRow == endRow ? run + stride : run + 2 * stride;
        const auto picked = [lanes](const std::uint32_t* from) PINEWOOD_WIDE_LAMBDA {
            return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)),
                                               lanes);
        };
        const auto inRows = [below](__m256i upperRow, __m256i lowerRow) PINEWOOD_WIDE_LAMBDA {
            return _mm256_blendv_epi8(upperRow, lowerRow, below);
        };
        const __m256i second = picked(run + stride);
        const __m256i secondRight = picked(run + stride + 1);
        return {inRows(picked(run), second), inRows(picked(run + 1), secondRight),
                inRows(second, picked(third)), inRows(secondRight, picked(third + 1))};
    }
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(rows, _mm256_set1_epi32(source.stride)), columns);
    const auto [upperLeft, upperRight] = pairsAt(upper, at);
    const auto [lowerLeft, lowerRight] = pairsAt(upper + stride, at);
    return {upperLeft, upperRight, lowerLeft, lowerRight};
}

/// As `laySpan`, eight pixels at a time, to the same pixels.
PINEWOOD_WIDE int laySpanWide(std::uint32_t* out, std::uint32_t filled, const PixelRows& source,
                              const Walk& walk, std::uint32_t alpha, int from, int to) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i share = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(filled));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // The walk wraps around in 32 bits, as the sampler's does.
    const __m256i du = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(walk.du)));
    const __m256i dv = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(walk.dv)));
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(walk.u(from)), _mm256_mullo_epi32(lanes, du));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(walk.v(from)), _mm256_mullo_epi32(lanes, dv));
    const __m256i stepU = _mm256_slli_epi32(du, 3);
    const __m256i stepV = _mm256_slli_epi32(dv, 3);
    int x = from;
    for (; x + 8 <= to; x += 8, u = _mm256_add_epi32(u, stepU), v = _mm256_add_epi32(v, stepV)) {
        const __m256i columns = _mm256_srai_epi32(u, kFixedBits);
        const __m256i rows = _mm256_srai_epi32(v, kFixedBits);
        const Ends ends = endsOf(columns, rows);
        readAhead(source, ends.startColumn, ends.startRow);
        readAhead(source, ends.endColumn, ends.endRow);
        const auto [upperLeft, upperRight, lowerLeft, lowerRight] = aroundEight(source, columns, rows, ends);
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(upperLeft, upperRight), _mm256_or_si256(lowerLeft, lowerRight));
        if (_mm256_testz_si256(any, any) != 0) continue;
        const auto [acrossLow, acrossHigh] = weightsOf(u);
        const auto [downLow, downHigh] = weightsOf(v);
        __m256i low = between(
            between(_mm256_unpacklo_epi8(upperLeft, zero), _mm256_unpacklo_epi8(lowerLeft, zero), downLow),
            between(_mm256_unpacklo_epi8(upperRight, zero), _mm256_unpacklo_epi8(lowerRight, zero), downLow),
            acrossLow);
        __m256i high = between(
            between(_mm256_unpackhi_epi8(upperLeft, zero), _mm256_unpackhi_epi8(lowerLeft, zero), downHigh),
            between(_mm256_unpackhi_epi8(upperRight, zero), _mm256_unpackhi_epi8(lowerRight, zero), downHigh),
            acrossHigh);
        if (alpha < kWeightOne) {
            low = _mm256_srli_epi16(_mm256_mullo_epi16(low, share), 8);
            high = _mm256_srli_epi16(_mm256_mullo_epi16(high, share), 8);
        }
        __m256i* const place = reinterpret_cast<__m256i*>(out + x);
        const __m256i before = _mm256_loadu_si256(place);
        const __m256i under = _mm256_or_si256(before, fill);
        const __m256i shownLow = over(low, _mm256_unpacklo_epi8(under, zero));
        const __m256i shownHigh = over(high, _mm256_unpackhi_epi8(under, zero));
        // Where all four pixels around a point are clear, what lies there stays as it is.
        const __m256i clear = _mm256_cmpeq_epi32(any, zero);
        _mm256_storeu_si256(place,
                            _mm256_blendv_epi8(_mm256_packus_epi16(shownLow, shownHigh), before, clear));
    }
    return x;
}
#endif

/// Whether the wider span is used: where the CPU has it, unless told otherwise.
bool& wideAllowed() {
    static bool allowed = hasWideResampling();
    return allowed;
}

/// The greatest whole number up to `value`, which it must be able to hold; `std::floor` would call the
/// library on every row.
template <typename Whole = int>
Whole wholeBelow(double value) {
    const auto whole = static_cast<Whole>(value);
    return whole - static_cast<Whole>(static_cast<double>(whole) > value);
}

/// A step along a row, and what it takes to count steps, which is worked out once.
struct Step {
    double size;
    double inverse;

    explicit Step(double size) : size(size), inverse(size == 0 ? 0 : 1 / size) {}
};

/// The part of [first, last) at which `start + step x` lies within [low, high), give or take a pixel at
/// either end for rounding.
void narrow(double start, const Step& step, double low, double high, int& first, int& last) {
    if (step.size == 0) {
        if (start < low || start >= high) last = first;
        return;
    }
    double from = (low - start) * step.inverse;
    double to = (high - start) * step.inverse;
    if (step.size < 0) std::swap(from, to);
    // A nearly upright placing puts the ends far away, which no int holds: they are brought within the row
    // first, which leaves whole numbers as they are.
    first = wholeBelow(std::clamp(from, static_cast<double>(first), static_cast<double>(last)));
    last = 1 - wholeBelow(-std::clamp(to, static_cast<double>(first) - 1, static_cast<double>(last) - 1));
}

/// The part of `box` that lies on `rows`.
PixelBox within(const PixelBox& box, const PixelRows& rows) {
    return {std::max(box.x1, rows.x), std::max(box.y1, rows.y), std::min(box.x2, rows.x + rows.width),
            std::min(box.y2, rows.y + rows.height)};
}

/// Lays pixels from `from` on, four at a time, up to `to` at most, as `laySpan` lays them; gives where it
/// stopped.
int layKept([[maybe_unused]] std::uint32_t* out, [[maybe_unused]] std::uint32_t filled,
            [[maybe_unused]] const std::uint32_t* kept, int from, [[maybe_unused]] int to) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i fill = _mm_set1_epi32(static_cast<int>(filled));
    int x = from;
    for (; x + 4 <= to; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, zero)) == 0xffff) continue;
        __m128i* const place = reinterpret_cast<__m128i*>(out + x);
        const __m128i under = _mm_or_si128(_mm_loadu_si128(place), fill);
        const __m128i low = over(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(under, zero));
        const __m128i high = over(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(under, zero));
        _mm_storeu_si128(place, _mm_packus_epi16(low, high));
    }
    return x;
#else
    return from;
#endif
}

}  // namespace

bool hasWideResampling() {
#if defined(PINEWOOD_WIDE_RESAMPLING)
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
#else
    return false;
#endif
}

void allowWideResampling(bool allowed) {
    wideAllowed() = allowed && hasWideResampling();
}

bool usesWideResampling() {
    return wideAllowed();
}

void layOver(const PixelRows& target, bool opaqueTarget, const PixelRows& source, PixelBox box) {
    box = within(within(box, target), source);
    const std::uint32_t filled = opaqueTarget ? kOpaque : 0;
    const int width = box.x2 - box.x1;
    for (int y = box.y1; y < box.y2; ++y) {
        std::uint32_t* out =
            target.pixels + static_cast<std::ptrdiff_t>(y - target.y) * target.stride + (box.x1 - target.x);
        const std::uint32_t* kept =
            source.pixels + static_cast<std::ptrdiff_t>(y - source.y) * source.stride + (box.x1 - source.x);
        for (int x = layKept(out, filled, kept, 0, width); x < width; ++x) {
            const std::uint32_t pixel = kept[x];
            if (pixel >> 24U != 0) out[x] = laidOver(pixel, out[x], filled);
        }
    }
}

void copyOver(const PixelRows& target, const PixelRows& source, PixelBox box) {
    box = within(within(box, target), source);
    if (box.x1 >= box.x2) return;
    const auto bytes = static_cast<std::size_t>(box.x2 - box.x1) * 4;
    for (int y = box.y1; y < box.y2; ++y) {
        std::memcpy(
            target.pixels + static_cast<std::ptrdiff_t>(y - target.y) * target.stride + (box.x1 - target.x),
            source.pixels + static_cast<std::ptrdiff_t>(y - source.y) * source.stride + (box.x1 - source.x),
            bytes);
    }
}

void resampleOver(const PixelRows& target, bool opaqueTarget, const PixelRows& given,
                  const Transform& toSource, std::uint32_t alpha, PixelBox box) {
    box = within(box, target);
    // Where a clear pixel lies all round, the rows are read with it, one pixel further on each way: then the
    // four pixels around every point that reaches the picture lie in memory, and none needs checking.
    const bool framed = given.clearAround;
    const PixelRows source =
        framed ? PixelRows{given.pixels - given.stride - 1, given.width + 2, given.height + 2, given.stride}
               : given;
    // How far the frame shifts a point, in whole pixels and in fixed point.
    const double framing = framed ? 1 : 0;
    const std::int64_t framingFixed = framed ? 1 << kFixedBits : 0;
    const Sampler sample{source};
    const auto width = static_cast<double>(source.width);
    const auto height = static_cast<double>(source.height);
    const std::uint32_t filled = opaqueTarget ? kOpaque : 0;
    const auto du = static_cast<std::int64_t>(std::lround(toSource.a * kFixedOne));
    const auto dv = static_cast<std::int64_t>(std::lround(toSource.b * kFixedOne));
    const Step across(toSource.a);
    const Step down(toSource.b);
    [[maybe_unused]] const bool wide = wideAllowed();
    for (int y = box.y1; y < box.y2; ++y) {
        // Pixels are sampled at their centres, and the four source pixels around a point begin half a pixel
        // up and to the left of it.
        const double centreY = y + 0.5;
        const double u0 = toSource.c * centreY + toSource.tx - 0.5;
        const double v0 = toSource.d * centreY + toSource.ty - 0.5;
        const auto at = [&](double start, double step, int x) { return start + step * (x + 0.5); };
        int first = box.x1;
        int last = box.x2;
        // Within a frame, what lies outside the part of the row that reads the frame's inside is clear.
        if (!framed) {
            narrow(at(u0, toSource.a, 0), across, -1, width, first, last);
            narrow(at(v0, toSource.b, 0), down, -1, height, first, last);
            first = std::max(first, box.x1);
            last = std::min(last, box.x2);
        }
        if (first >= last) continue;
        // Counted from the row's first pixel, so that a pixel comes out the same whatever part is drawn.
        Walk walk{wholeBelow<std::int64_t>(at(u0, toSource.a, 0) * kFixedOne) + framingFixed,
                  wholeBelow<std::int64_t>(at(v0, toSource.b, 0) * kFixedOne) + framingFixed, du, dv};
        // Where all four pixels around every point lie inside the source, none is checked. The points lie on
        // a line, so those pixels are a run, which the narrowing finds give or take a pixel for rounding.
        const auto inside = [&](int x) {
            return static_cast<unsigned>(walk.u(x) >> kFixedBits) < static_cast<unsigned>(source.width - 1) &&
                   static_cast<unsigned>(walk.v(x) >> kFixedBits) < static_cast<unsigned>(source.height - 1);
        };
        int inFirst = first;
        int inLast = last;
        narrow(at(u0, toSource.a, 0), across, -framing, width - 1 - framing, inFirst, inLast);
        narrow(at(v0, toSource.b, 0), down, -framing, height - 1 - framing, inFirst, inLast);
        while (inFirst < inLast && !inside(inFirst)) ++inFirst;
        while (inLast > inFirst && !inside(inLast - 1)) --inLast;
        if (framed) {
            first = inFirst;
            last = inLast;
        }
        // The walk and the span are counted from the target's first pixel from here on, which is exact.
        walk.u0 += target.x * walk.du;
        walk.v0 += target.x * walk.dv;
        first -= target.x;
        last -= target.x;
        inFirst -= target.x;
        inLast -= target.x;
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y - target.y) * target.stride;
        const auto edge = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                std::uint32_t pixel = sample(walk.u(x), walk.v(x));
                if (alpha < kWeightOne) pixel = scaled(pixel, alpha);
                if (pixel >> 24U != 0) out[x] = laidOver(pixel, out[x], filled);
            }
        };
        edge(first, inFirst);
#if defined(PINEWOOD_WIDE_RESAMPLING)
        if (wide) inFirst = laySpanWide(out, filled, source, walk, alpha, inFirst, inLast);
#endif
        inFirst = laySpan(out, filled, source, walk, alpha, inFirst, inLast);
        edge(inFirst, last);
    }
}

}  // namespace pinewood
