// The entry of the module Zazezuz4, with the step of each of its levels and close-ups.

#include "levels/level5/step12_camping_zoom.h"
#include "levels/level5/step7_camping.h"
#include "levels/level6/step2_bramblet_zoom.h"
#include "levels/level7/campfire.h"
#include "levels/level7/grill.h"
#include "levels/level7/step8_camping.h"
#include "levels/level8/step11_camping.h"

namespace pinewood {

constexpr LevelRow kLevels[]{
    {5, makeStep<Step7_Camping>},
    {6, makeStep<Step2_Bramblet_Zoom>},
    {7, makeStep<level7::Step8_Camping>},
    {8, makeStep<Step11_Camping>},
    {Step12_Camping_Zoom::kFirstAid.number, makeStep<Step12_Camping_Zoom>},
    {level7::kCampfireCloseUp.number, makeStep<level7::Step9_Camping_Zoom>},
    {level7::kGrillCloseUp.number, makeStep<level7::Step10_Camping_Zoom>},
};

extern "C" ModuleClass* pinewoodModuleClass() {
    return new ActivityClass<Zazezuz4, CampingState>(kLevels);
}

}  // namespace pinewood
