// The entry of the module Bramblet, with the step of each of its levels.

#include "levels/level1/step1_bramblet.h"
#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

constexpr LevelRow kLevels[]{
    {1, makeStep<Step1_Bramblet>},
    {2, makeStep<Step3_Bramblet>, "bus"},
    {3, makeStep<Step3_Bramblet>, "tent_making"},
    {4, makeStep<Step3_Bramblet>, "lunch"},
};

extern "C" ModuleClass* pinewoodModuleClass() {
    return new ActivityClass<Bramblet, BrambletState>(kLevels);
}

}  // namespace pinewood
