#pragma once

#include "activity/activity_module.h"
#include "activity/bramblet/sounds.h"

namespace pinewood {

/// The module of levels 1 to 4, the first-run bonus, the credits and the instructions.
class Bramblet : public ActivityModule {
public:
    Bramblet(Host& host, BrambletState& state, std::span<const LevelRow> levels);

    void endLevel() override;
    void resetAll() override;

private:
    void showFirstScreen() override;
    void restoreLoops() override;
    void createPage(std::string_view symbol, std::string state);
    void createBonusPopup();

    BrambletState& state_;
};

}  // namespace pinewood
