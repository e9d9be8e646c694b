#pragma once

#include "tools/baker/entries.h"

namespace pinewood::baker {

/// Bakes every top-level group of an SVG sheet as the drawing "folder/id". Throws ContentError.
Entries bakeSheet(const std::filesystem::path& file, const std::string& folder);

}  // namespace pinewood::baker
