#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pinewood::baker {

/// Cuts the modules' packages in `packages` into the parts that the browser fetches one by one, as
/// `partsFile` describes, and writes them with their table, parts.json, into `output`. A part that names
/// clips takes them, and what only they are made of, from wherever their folders would put them; what only
/// other modules' parts name is left out. A module's first part bears its name and holds all that its other
/// parts leave; its part "NAME.music" holds its long recordings, which come once a level is in play; the
/// pictures' half-size copies are left out, as the browser makes them when it needs them. Returns the names
/// of the parts' files.
std::vector<std::string> cutForWeb(const std::filesystem::path& partsFile,
                                   const std::filesystem::path& packages,
                                   const std::filesystem::path& output);

}  // namespace pinewood::baker
