#pragma once

namespace pinewood {

/// In and Out are quadratic; Back overshoots its goal; Jump waits, and is there at the end.
enum class Ease { InOut, In, Out, Linear, Back, Bounce, Jump };

/// How far a motion has come when `time`, from 0 to 1, of it has passed.
float eased(Ease ease, float time);

}  // namespace pinewood
