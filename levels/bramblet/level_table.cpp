// The entry of the module Bramblet, with the step of each of its levels.

#include "levels/level1/step1_bramblet.h"

namespace pinewood {

constexpr LevelRow kLevels[]{
    {1, makeStep<Step1_Bramblet>},
};

extern "C" ModuleClass* pinewoodModuleClass() {
    return new ActivityClass<Bramblet, BrambletState>(kLevels);
}

}  // namespace pinewood
