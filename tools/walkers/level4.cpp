#include "tools/walkers/walkers.h"

namespace pinewood {

void walkLevel4(Walk&) {
    throw Stuck("this level has no walker yet");
}

}  // namespace pinewood
