#pragma once

#include "tools/baker/clips.h"

namespace pinewood::baker {

/// The keys with which a pose or a child describes a puppet, "puppet" among them.
std::span<const std::string_view> figureKeys();

/// Makes `clip` the puppet that those keys describe.
void readFigure(ClipDescription& clip, const Value& written, ClipCompiler& compiler);

}  // namespace pinewood::baker
