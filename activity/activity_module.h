#pragma once

#include <span>

#include "activity/container.h"
#include "activity/screens/new_task_screen.h"
#include "activity/screens/pause_screen.h"

namespace pinewood {

/// Volumes from 0 to 100.
struct Volumes {
    int music;
    int effects;
};

/// The figures in which the two activity modules differ.
struct ModuleProfile {
    int firstLevel;
    std::array<MusicId, 4> levelMusic;
    std::string_view introCard;
    Pointer introAnswersTo;
    Volumes inLevel;
    Volumes afterPause;
    Volumes afterActivation;
    CommonSounds sounds;
};

/// What the documents of both activity modules do: show a level's intro card, the level, its next-task cards
/// and the pause overlay, save the progress, and hand control back to the shell.
class ActivityModule : public LevelHost {
public:
    void Main() override;
    void onBackPressed_Game() override;
    void pauseGame() override;
    void unpauseGame() override;
    void handleActive() override;
    void clearGraphics() override;
    void resetAll() override;
    std::string gameState() const override;

    Step* step() const override { return container ? container->step.get() : nullptr; }
    ActivityState& state() override { return state_; }
    SoundController& soundController() override { return *soundController_; }
    const CommonSounds& commonSounds() const override { return profile_.sounds; }
    void updateSharedObject() override;
    void startLevel() override;
    void createNewTaskScreen() override;
    void endLevel() override { leaveForMap(); }

    /// The card has been paid: the step goes on.
    void removeNewTask();
    void leaveForMenu();
    void playClick() { soundController().playSound(commonSounds().selection); }

protected:
    /// `profile`, `state` and `levels` outlast the module.
    ActivityModule(Host& host, const ModuleProfile& profile, ActivityState& state,
                   std::span<const LevelRow> levels, std::unique_ptr<SoundController> sounds);

    virtual void showFirstScreen() { createTutorial(); }
    /// After the effects' volume has been set, for loops that have volumes of their own.
    virtual void restoreLoops() {}

    void createTutorial();
    void leaveForMap();
    /// Shows a screen other than a level, in place of any other, and tells which `gameState` it is.
    void showScreen(const ClipHandle& screen, std::string state);

private:
    void initSharedObject();
    void handBackSwitches();
    void setVolumesUnlessMuted(Volumes volumes);
    ClipHandle pictureBehindCover(const Clip& covered) const;

    const ModuleProfile& profile_;
    ActivityState& state_;
    std::span<const LevelRow> levels_;
    std::unique_ptr<SoundController> soundController_;

    ClipHandle screen_;
    std::string screenState_;
    std::shared_ptr<Container> container;
    std::shared_ptr<NewTaskScreen> newTaskScreen;
    std::shared_ptr<PauseScreen> pauseScreen;
};

/// What stays of an activity module between its visits.
template <typename Document, typename State>
class ActivityClass : public ModuleClass {
public:
    explicit ActivityClass(std::span<const LevelRow> levels) : levels_(levels) {}

    std::shared_ptr<Module> instantiate(Host& host) override {
        return std::make_shared<Document>(host, state_, levels_);
    }

private:
    State state_;
    std::span<const LevelRow> levels_;
};

}  // namespace pinewood
