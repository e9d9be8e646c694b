#pragma once

#include "platform/platform.h"
#include "shell/module_loader.h"
#include "shell/progress_store.h"
#include "shell/sounds.h"

namespace pinewood {

/// The shell: the root of the game from start to exit. It shows the preloader and the main menu, keeps the
/// progress, and holds at most one module at a time.
class VAVClass : public Clip, public Host {
public:
    VAVClass(Stage& stage, const Platform& platform, ModuleLoader& loader, LinkSettings links);

    /// Which screen owns the back key: "menu1" (the preloader), "menu", "exitScreen", "rateUs", or a module's
    /// "selection", "part1" or "part2".
    std::string GameState = "menu1";
    std::shared_ptr<Module> loadedObject;

    /// Ends the load under way, once the module's files have come. Files at hand are loaded at once.
    void completeHandler();
    void onBackPressed();
    void handleActive();
    void handleDeactive();

    Stage& hostStage() override { return stage(); }
    SoundOutput& soundOutput() override { return platform_.sound; }
    URLHandler& links() override { return links_; }
    /// Takes the record as it stands to be saved; `saveIfDue` writes the last one taken, once, after the
    /// event or frame in which the game asked.
    void updateSharedObject() override;
    void saveIfDue();
    void setHandArray() override;
    void updateSoundCondition() override;
    void trackScreen(std::string_view screentype) override;
    void callSelection() override { switchTo("SelectionScreen", "selection"); }
    void callPart1() override { switchTo("Bramblet", "part1"); }
    void callPart2() override { switchTo("Zazezuz4", "part2"); }
    void createWelcome() override;
    /// Whether the shell's own music, the menu's, sounds.
    bool isMusicPlaying() const { return soundController.isMusicPlaying(); }

private:
    // vav_class.cpp
    void switchTo(const std::string& name, const std::string& state);
    void removeGame();
    /// Takes the record back to what was last asked to be saved, but for the map's hand list.
    void forgetUnsaved();
    void reportFailedLoad(const std::exception& error);
    void applyVolumes();
    /// Tells the parent, on the menu, why the progress is not being saved.
    void showNotice();
    void closeGame(bool force = false);

    // main_menu.cpp
    void onDown(const PointerEvent& event);
    bool answerMenu(const std::string& button);
    void play();
    void toggleSettings();
    void closeSettings();
    void request(const std::string& action);
    void callReqAction();
    void flipSwitch(const std::string& tapped);
    Clip& settingsButton() { return (*btn_Games)["BtnSetting"]; }

    // popups.cpp
    void createRateScreen();
    bool answerRateScreen(const std::string& button);
    void removeRateScreen();
    void callExitScreen();
    bool answerExitScreen(const std::string& button);
    void removeExitScreen();

    Platform platform_;
    ModuleLoader& loader_;
    ProgressStore store_;
    URLHandler links_;
    SoundController_VAVClass soundController;

    /// The switches and volumes as the main menu knows them; `soundSettings` are those of the running module.
    SoundSettings pack_;
    ClipHandle btn_Games;
    std::string classname;    ///< Of the module whose load is under way; empty when none is.
    std::string classState_;  ///< The `GameState` once it has loaded.
    ClipHandle rateScreen;
    ClipHandle exitScreen;
    bool canClick = false;  ///< The exit popup has slid in.
    Progress asked_;        ///< The record as it was when a save was last asked for.
    bool due_ = false;      ///< `asked_` is still to be written.
};

}  // namespace pinewood
