#pragma once

#include "tools/walkers/walk.h"

namespace pinewood {

// Each makes at most one move in its level, or in one of that level's close-ups.
void walkLevel1(Walk& walk);
void walkLevel2(Walk& walk);
void walkLevel3(Walk& walk);
void walkLevel4(Walk& walk);
void walkLevel5(Walk& walk);
void walkLevel6(Walk& walk);
void walkLevel7(Walk& walk);
void walkLevel8(Walk& walk);

}  // namespace pinewood
