#pragma once

#include "stage/description.h"
#include "tools/baker/value.h"

namespace pinewood::baker {

Input readInput(const Value& word);

/// The cues that one frame lists, with commas or as a list.
std::vector<Cue> readCues(int frame, const Value& written);

}  // namespace pinewood::baker
