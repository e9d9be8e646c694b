#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace pinewood::baker {

/// Cuts the modules' packages in `packages` into the parts that the browser fetches one by one, as
/// `partsFile` describes, and writes them with their table, parts.json, into `output`. A part that names
/// clips takes them, and what only they are made of, from wherever their folders would put them; what only
/// other modules' parts name is left out. A module's first part bears its name and holds all that its other
/// parts leave; its part "NAME.music" holds its long recordings, and a part takes the recordings that it
/// names, unless it is long; the pictures' half-size copies are left out, as the browser makes them when it
/// needs them. The font keeps only the glyphs of the letters that the captions and the game's code under
/// `sources` hold, and of printable ASCII. Returns the names of the parts' files.
std::vector<std::string> cutForWeb(const std::filesystem::path& partsFile,
                                   const std::filesystem::path& packages,
                                   const std::filesystem::path& sources, const std::filesystem::path& output);

/// The code points of UTF-8 text; a byte that begins no character is taken as it stands.
std::set<char32_t> codePointsOf(std::string_view text);

}  // namespace pinewood::baker
