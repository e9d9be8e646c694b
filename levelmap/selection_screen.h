#pragma once

#include "levelmap/level_selection.h"
#include "levelmap/sounds.h"
#include "shell/module.h"

namespace pinewood {

/// The level map's module. It shows the map and hands the chosen level to the module that holds it.
class SelectionScreen : public Module {
public:
    /// `lastHandArray` outlasts the visit: the list of suggestions as the visit before left it.
    SelectionScreen(Host& host, std::shared_ptr<HandList>& lastHandArray);

    /// The module's copy of the progress.
    Progress record;
    SoundController_SelectionScreen soundController;

    void Main() override;
    void onBackPressed_Game() override;
    void pauseGame() override;
    void unpauseGame() override;
    void handleActive() override { unpauseGame(); }
    void clearGraphics() override;
    void resetAll() override {}
    std::string gameState() const override;

    void updateSharedObject();
    /// Starts the level in the record's `currentLevel`.
    void createTutorial();

private:
    std::shared_ptr<HandList>& lastHandArray_;
    std::shared_ptr<LevelSelection_SelectionScreen> levelSelection;
};

}  // namespace pinewood
