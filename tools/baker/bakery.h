#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pinewood::baker {

/// Bakes a content directory into the packages that its packages.yaml lists. Drawings and recordings are
/// baked side by side, and only if `cache` does not have them yet. Returns the faults, each with its file and
/// line; if there are any, no package is written.
std::vector<std::string> bakeContent(const std::filesystem::path& content, const std::filesystem::path& cache,
                                     const std::filesystem::path& output);

}  // namespace pinewood::baker
