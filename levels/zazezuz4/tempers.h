#pragma once

#include "activity/play/cast.h"

namespace pinewood {

/// How each of the five takes being kept waiting on the trip.
const Temper& temperOf(Who who);

/// A part in a camping scene: the bubble, what it calls when it opens, and the temper, at a pace of `frames`
/// a mood where that is given.
Role camper(Who who, std::string_view bubble, std::string_view opened, int frames = 0);

}  // namespace pinewood
