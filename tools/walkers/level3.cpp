#include "tools/walkers/walkers.h"

namespace pinewood {

void walkLevel3(Walk&) {
    throw Stuck("this level has no walker yet");
}

}  // namespace pinewood
