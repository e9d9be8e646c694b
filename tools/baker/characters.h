#pragma once

#include "tools/baker/value.h"

namespace pinewood::baker {

/// Rewrites a clip that has `poses` as the plain clip that it stands for: one state a pose, each holding an
/// inner clip with the puppet and the pose's cues.
Value characterAsStates(Value character);

}  // namespace pinewood::baker
