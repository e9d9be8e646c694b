#pragma once

#include "levelmap/level_selection.h"
#include "levelmap/sounds.h"
#include "shell/module.h"

namespace pinewood {

/// The level map's module. It shows the map and hands the chosen level to the module that holds it.
class SelectionScreen : public Module {
public:
    /// `handsRanOut` outlasts the visit: the visit before left the hand nothing to suggest, or there was none
    /// in this run.
    SelectionScreen(Host& host, bool& handsRanOut);

    SoundController_SelectionScreen soundController;

    void Main() override;
    void onBackPressed_Game() override;
    void pauseGame() override;
    void unpauseGame() override;
    void handleActive() override { unpauseGame(); }
    void clearGraphics() override;
    void resetAll() override;
    std::string gameState() const override;

    Progress& progress() const { return host().progress; }
    /// Starts the level in the record's `currentLevel`.
    void createTutorial();

private:
    bool& handsRanOut_;
    std::shared_ptr<LevelSelection_SelectionScreen> levelSelection;
};

}  // namespace pinewood
