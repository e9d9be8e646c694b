#pragma once

#include "tools/baker/entries.h"

namespace pinewood::baker {

/// An Opus recording with its length and, if it has a speaker, the loudness that moves the mouths.
/// Throws ContentError.
Entries bakeRecording(const std::filesystem::path& file, const std::string& name, const std::string& speaker);

}  // namespace pinewood::baker
