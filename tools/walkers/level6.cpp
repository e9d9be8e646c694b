#include "tools/walkers/walkers.h"

namespace pinewood {

void walkLevel6(Walk&) {
    throw Stuck("this level has no walker yet");
}

}  // namespace pinewood
