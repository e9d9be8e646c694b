#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stage/package_format.h"

namespace pinewood::baker {

using Blob = std::vector<std::uint8_t>;

/// What goes into packages, by "kind:name".
using Entries = std::map<std::string, Blob>;

template <typename T>
Blob pack(const T& value) {
    return nlohmann::json::to_cbor(nlohmann::json(value));
}

Blob readFile(const std::filesystem::path& file);

/// Writes the file afresh in one step, as `fill` writes it.
void replaceFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& fill);

/// The entries of a package that `writePackage` wrote. Throws std::runtime_error if it is none or cut short.
Entries readPackage(const std::filesystem::path& file);

/// Replaces the file in one step: a running game may have the old one mapped.
void writePackage(const std::filesystem::path& file, const Entries& entries);

/// What `bake` makes of `source`, kept in `cacheFile` for as long as the source stays the same.
Entries bakeOnce(const std::filesystem::path& cacheFile, const Blob& source,
                 const std::function<Entries()>& bake);

}  // namespace pinewood::baker
