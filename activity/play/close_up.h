#pragma once

#include "activity/play/play_step.h"

namespace pinewood {

/// Which way of a trip into a close-up keeps the record. The other way saves nothing.
enum class SavedOn { WayIn, WayBack };

/// A close-up: a level of the module's own, into which a level goes for part of an act. It borrows the
/// level's coins and clock, and hands them back as it returns.
struct CloseUp {
    int number;  ///< Its own level number.
    int level;   ///< The level that it belongs to.
    SavedOn saved;
};

/// The step of a close-up, which has no acts, pad or panel of its own. Its clock goes on from the level's.
class CloseUpStep : public PlayStep {
public:
    /// `closeUp` must outlive the step.
    CloseUpStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects,
                const CloseUp& closeUp);

protected:
    /// Hands the coins and the clock back, and has the level built again, which learns from `backFrom` that
    /// this close-up is done. This step has been removed on return.
    void returnToLevel();

private:
    const CloseUp& closeUp_;
};

}  // namespace pinewood
