#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pinewood {

using Sha256 = std::array<std::uint8_t, 32>;

/// The SHA-256 digest of the bytes: any damage to them changes it, and nobody knows how to make two texts
/// with the same one.
Sha256 sha256(std::span<const std::uint8_t> bytes);

/// The digest in lower-case hexadecimal, as checksum tools print it.
std::string hexadecimal(const Sha256& digest);

}  // namespace pinewood
