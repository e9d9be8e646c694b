#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pinewood {

using Sha256 = std::array<std::uint8_t, 32>;

/// Ways to reckon the digest, which all give the same one. A processor's own instructions for it are many
/// times faster than portable code.
enum class DigestEngine { kProcessor, kPortable };

/// The engines that this processor can run, fastest first; the portable one always.
const std::vector<DigestEngine>& digestEngines();

/// The SHA-256 digest of the bytes: any damage to them changes it, and nobody knows how to make two texts
/// with the same one. Reckoned by the fastest engine at hand.
Sha256 sha256(std::span<const std::uint8_t> bytes);
Sha256 sha256(std::span<const std::uint8_t> bytes, DigestEngine engine);

/// The digest in lower-case hexadecimal, as checksum tools print it.
std::string hexadecimal(const Sha256& digest);

}  // namespace pinewood
