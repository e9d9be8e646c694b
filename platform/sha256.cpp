/*
 * Computes SHA-256 digests and prints them in hexadecimal. sha256 picks a compression function
 * through compressorOf, runs it over the whole 64-byte blocks where they lie in the input, then
 * over one or two padded blocks built on the stack. The only thing passed between those two calls
 * is the eight-word state, which is written out at the end as big-endian bytes. On x86-64 the
 * processor's own instructions are used if digestEngines has found them; otherwise, and on other
 * platforms, the portable loop does the work.
 */
#include "platform/sha256.h"

#include <bit>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace pinewood {
namespace {

// One constant for each round, in round order. The portable code adds them singly, the processor's
// code loads four at once from index 4 * group.
constexpr std::array<std::uint32_t, 64> kRounds{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::size_t kBlock = 64;
using State = std::array<std::uint32_t, 8>;

/// Mixes one block after another into the state.
using Compress = void (*)(State& state, const std::uint8_t* blocks, std::size_t count);

// The block is read byte by byte, so neither its alignment nor the machine's byte order matters:
// 61 62 63 80 becomes the word 0x61626380.
void compressOne(State& state, const std::uint8_t* block) {
    std::array<std::uint32_t, 64> words{};
    for (std::size_t at = 0; at < 16; ++at) {
        words[at] = std::uint32_t{block[4 * at]} << 24U | std::uint32_t{block[4 * at + 1]} << 16U |
                    std::uint32_t{block[4 * at + 2]} << 8U | std::uint32_t{block[4 * at + 3]};
    }
    // Each further word depends on four earlier ones, so they are made in ascending order: word 16
    // from words 0, 1, 9 and 14. The sums wrap at 32 bits, as the algorithm requires.
    for (std::size_t at = 16; at < words.size(); ++at) {
        const std::uint32_t early = words[at - 15];
        const std::uint32_t late = words[at - 2];
        words[at] = words[at - 16] + (std::rotr(early, 7) ^ std::rotr(early, 18) ^ (early >> 3U)) +
                    words[at - 7] + (std::rotr(late, 17) ^ std::rotr(late, 19) ^ (late >> 10U));
    }
    auto [a, b, c, d, e, f, g, h] = state;
#pragma GCC unroll 64
    for (std::size_t round = 0; round < kRounds.size(); ++round) {
        const std::uint32_t first = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) +
                                    ((e & f) ^ (~e & g)) + kRounds[round] + words[round];
        const std::uint32_t second =
            (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The letters move up by one place, from h down to a, so that each is copied before it is
        // overwritten. Both sums are taken beforehand because they need the old values.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    const State mixed{a, b, c, d, e, f, g, h};
    // Adding the state from before the rounds chains this block to those before it; the rounds
    // worked on copies, so it is still intact here.
    for (std::size_t at = 0; at < state.size(); ++at) state[at] += mixed[at];
}

void compressPortably(State& state, const std::uint8_t* blocks, std::size_t count) {
    for (std::size_t block = 0; block < count; ++block) compressOne(state, blocks + block * kBlock);
}

#if defined(__x86_64__)

/// The processor's own rounds: each instruction does two rounds on the state held as the halves ABEF and
/// CDGH, and two more extend the message four words at a time.
__attribute__((target("sha,sse4.1"))) void compressByProcessor(State& state, const std::uint8_t* blocks,
                                                               std::size_t count) {
    // Reverses the bytes within each 32-bit lane, since the message's words are big-endian and the
    // processor loads them little-endian.
    const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the intrinsics take vectors by address.
    const __m128i dcba =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
    const __m128i efgh =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    // The two shuffles above have put the lanes in such an order that one shift and one blend
    // regroup them. The halves then stay in registers from block to block, and go back to the
    // state only after the last.
    __m128i abef = _mm_alignr_epi8(dcba, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, dcba, 0xF0);
    for (std::size_t block = 0; block < count; ++block) {
        const std::uint8_t* const words = blocks + block * kBlock;
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i message[4]{};  // NOLINT(*-c-arrays): words 4 * group to 4 * group + 3, at group % 4.
#pragma GCC unroll 16
        for (std::size_t group = 0; group < 16; ++group) {
            __m128i& four = message[group % 4];
            if (group < 4) {
                four = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 16 * group)),
                                        bigEndian);
            } else {
                // The slot still holds the words of four groups ago when it is replaced. For group
                // 4 that is words 0 to 3, with words 4 to 7 in the next slot, 9 to 12 in sevenBack
                // and 12 to 15 in last.
                const __m128i& last = message[(group + 3) % 4];
                const __m128i sevenBack = _mm_alignr_epi8(last, message[(group + 2) % 4], 4);
                four = _mm_sha256msg2_epu32(
                    _mm_add_epi32(_mm_sha256msg1_epu32(four, message[(group + 1) % 4]), sevenBack), last);
            }
            __m128i added =
                _mm_add_epi32(four, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRounds[4 * group])));
            // The instruction gives the new ABEF, and the old ABEF serves as the new CDGH. The two
            // variables therefore swap roles here, and the second call below swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, added);
            // Only the two low lanes are used by the instruction, so the sums for the next two
            // rounds are moved down.
            added = _mm_shuffle_epi32(added, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, added);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the regrouping from the start, so that the state is again in the order a to h that
    // the portable code and the digest expect.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
}

bool processorHasRounds() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    constexpr unsigned kShaBit = 1U << 29U;
    constexpr unsigned kSse41Bit = 1U << 19U;
    constexpr unsigned kSsse3Bit = 1U << 9U;
    // SSSE3 is asked for as well, because the byte shuffle and the byte-wise shift need it. These
    // bits are tested before the next query overwrites the registers.
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & kSse41Bit) == 0 || (c & kSsse3Bit) == 0) return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & kShaBit) != 0;
}

#endif

// An engine that this processor cannot run falls back to the portable one without an error, and
// the digest is the same.
Compress compressorOf(DigestEngine engine) {
#if defined(__x86_64__)
    if (engine == DigestEngine::kProcessor && digestEngines().front() == engine) return compressByProcessor;
#endif
    (void)engine;
    return compressPortably;
}

}  // namespace

const std::vector<DigestEngine>& digestEngines() {
#if defined(__x86_64__)
    // The processor is asked once, at the first call. The list is never empty, so callers may take
    // its front.
    static const std::vector<DigestEngine> engines =
        processorHasRounds() ? std::vector{DigestEngine::kProcessor, DigestEngine::kPortable}
                             : std::vector{DigestEngine::kPortable};
#else
    static const std::vector<DigestEngine> engines{DigestEngine::kPortable};
#endif
    return engines;
}

Sha256 sha256(std::span<const std::uint8_t> bytes) {
    return sha256(bytes, digestEngines().front());
}

Sha256 sha256(std::span<const std::uint8_t> bytes, DigestEngine engine) {
    const Compress compress = compressorOf(engine);
    State state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / kBlock;
    // Under 64 bytes, whole is 0 and this call leaves the state as it was.
    compress(state, bytes.data(), whole);
    const std::size_t at = whole * kBlock;

    // The rest, a one bit, zeros, and the length in bits, to whole blocks.
    std::array<std::uint8_t, 2 * kBlock> last{};
    const std::size_t rest = bytes.size() - at;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), last.begin());
    last[rest] = 0x80;
    // The marker and the length take 9 bytes: a rest of 55 still fits one block, a rest of 56
    // needs two.
    const std::size_t end = rest + 1 + 8 <= kBlock ? kBlock : 2 * kBlock;
    const std::uint64_t bits = std::uint64_t{bytes.size()} * 8;
    for (std::size_t byte = 0; byte < 8; ++byte)
        last[end - 1 - byte] = static_cast<std::uint8_t>(bits >> (8 * byte));
    compress(state, last.data(), end / kBlock);

    Sha256 digest{};
    for (std::size_t word = 0; word < state.size(); ++word) {
        for (std::size_t byte = 0; byte < 4; ++byte)
            digest[4 * word + byte] = static_cast<std::uint8_t>(state[word] >> (24 - 8 * byte));
    }
    return digest;
}

// Two digits for each byte, leading zeros kept, so the text always has 64 characters: 0x0a gives
// "0a".
std::string hexadecimal(const Sha256& digest) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += kDigits[byte >> 4U];
        text += kDigits[byte & 0xfU];
    }
    return text;
}

}  // namespace pinewood
