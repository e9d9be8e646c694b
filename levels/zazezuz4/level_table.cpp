// The entry of the module Zazezuz4, with the step of each of its levels and close-ups.

#include "activity/play/steps.h"

namespace pinewood {

extern "C" ModuleClass* pinewoodModuleClass() {
    return new ActivityClass<Zazezuz4, CampingState>({});
}

}  // namespace pinewood
