#pragma once

#include <functional>
#include <optional>

#include "stage/stage.h"

namespace pinewood {

/// Visits the named clips that show, front to back, as far as `visit` returns false.
bool anyShowing(Clip& clip, const std::function<bool(Clip&)>& visit);

/// A point of the stage, in whole units, at which a tap reaches the clip itself, if there is one.
std::optional<Point> reachablePoint(Stage& stage, Clip& clip);

/// Whether the clip covers so much of the stage that it is the ground that things lie on, under any of them.
bool isGround(const Clip& clip);

}  // namespace pinewood
