#pragma once

// The arithmetic of premultiplied 32-bit pixels that the resampling paths share, so that they come out alike.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PINEWOOD_WIDE_RESAMPLING 1
#define PINEWOOD_WIDE __attribute__((target("avx2")))
#define PINEWOOD_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline
#define PINEWOOD_WIDE_LAMBDA __attribute__((target("avx2"), always_inline))
#endif

namespace pinewood::channels {

constexpr std::uint32_t kEvenChannels = 0x00ff00ffU;
constexpr std::uint32_t kOddChannels = 0xff00ff00U;
constexpr std::uint32_t kOpaque = 0xff000000U;
constexpr int kFixedBits = 16;
/// A whole share, of which weights are counted.
constexpr std::uint32_t kWeightOne = 256;

/// Of two pixels, `share` (0 to 256) of the second. Two channels are worked on at a time.
inline std::uint32_t blend(std::uint32_t first, std::uint32_t second, std::uint32_t share) {
    const std::uint32_t rest = kWeightOne - share;
    const std::uint32_t even = ((first & kEvenChannels) * rest + (second & kEvenChannels) * share) >> 8U;
    const std::uint32_t odd =
        ((first >> 8U) & kEvenChannels) * rest + ((second >> 8U) & kEvenChannels) * share;
    return (even & kEvenChannels) | (odd & kOddChannels);
}

/// All channels times `factor` / 256.
inline std::uint32_t scaled(std::uint32_t pixel, std::uint32_t factor) {
    const std::uint32_t even = ((pixel & kEvenChannels) * factor) >> 8U;
    const std::uint32_t odd = ((pixel >> 8U) & kEvenChannels) * factor;
    return (even & kEvenChannels) | (odd & kOddChannels);
}

/// `pixel` laid over `under`, which is taken as opaque where `filled` is.
inline std::uint32_t laidOver(std::uint32_t pixel, std::uint32_t under, std::uint32_t filled) {
    const std::uint32_t cover = pixel >> 24U;
    return cover == 0xffU ? pixel : pixel + scaled(under | filled, kWeightOne - cover);
}

#if defined(__SSE2__)
/// Channels unpacked to sixteen bits, laid over those beneath them.
inline __m128i over(__m128i pixels, __m128i beneath) {
    const __m128i one = _mm_set1_epi16(static_cast<short>(kWeightOne));
    const __m128i cover = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);
    return _mm_add_epi16(pixels, _mm_srli_epi16(_mm_mullo_epi16(beneath, _mm_sub_epi16(one, cover)), 8));
}
#endif

#if defined(PINEWOOD_WIDE_RESAMPLING)
/// As `over`, for twice as many.
PINEWOOD_WIDE_INLINE __m256i over(__m256i pixels, __m256i beneath) {
    const __m256i one = _mm256_set1_epi16(static_cast<short>(kWeightOne));
    const __m256i cover = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xff), 0xff);
    return _mm256_add_epi16(pixels,
                            _mm256_srli_epi16(_mm256_mullo_epi16(beneath, _mm256_sub_epi16(one, cover)), 8));
}

/// Between two sets of channels, unpacked to sixteen bits, `share` (0 to 256, in every channel) of the
/// second.
PINEWOOD_WIDE_INLINE __m256i between(__m256i first, __m256i second, __m256i share) {
    const __m256i one = _mm256_set1_epi16(static_cast<short>(kWeightOne));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(first, _mm256_sub_epi16(one, share)),
                                              _mm256_mullo_epi16(second, share)),
                             8);
}

/// Two vectors that belong together.
struct Pair {
    __m256i first;
    __m256i second;
};
#endif

}  // namespace pinewood::channels
