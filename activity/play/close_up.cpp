/*
 * Carries the trip's clock into a close-up step, then marks which close-up ended before
 * `handOverTo` stores clock and coins and starts the level.
 */
#include "activity/play/close_up.h"

namespace pinewood {

CloseUpStep::CloseUpStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects,
                         const CloseUp& closeUp)
    : PlayStep(module, symbol, effects), closeUp_(closeUp) {
    setLevelTime(module.state().trip.clock);
}

void CloseUpStep::returnToLevel() {
    module().state().trip.backFrom = closeUp_.number;
    handOverTo(closeUp_.level, closeUp_.saved == SavedOn::WayBack);
}

}  // namespace pinewood
