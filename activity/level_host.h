#pragma once

#include "activity/activity_state.h"
#include "shell/module.h"
#include "shell/sound_controller.h"

namespace pinewood {

class Step;

/// The sounds that both activity modules have, each under a number of its own.
struct CommonSounds {
    SoundId selection;
    SoundId swish;
    SoundId click;
    SoundId drop;
    SoundId coinsAdded;
    SoundId notepadPopup;
    SoundId taskupPopup;
    SoundId redeem;
    SoundId levelUp;
};

/// An activity module's document as its steps and screens see it.
class LevelHost : public Module {
public:
    using Module::Module;

    /// Null while no level is being played.
    virtual Step* step() const = 0;
    virtual ActivityState& state() = 0;
    Progress& progress() const { return host().progress; }
    virtual SoundController& soundController() = 0;
    virtual const CommonSounds& commonSounds() const = 0;

    /// Keeps the current level's best score and stars in the progress, and saves it.
    virtual void updateSharedObject() = 0;
    /// Replaces the level by that of `currentLevel`. The step that asks has been removed when this returns.
    virtual void startLevel() = 0;
    /// Shows the next-task card; paying it leads to the step's `actFinished`.
    virtual void createNewTaskScreen() = 0;
    /// Leaves for the level map. The step that asks has been removed when this returns.
    virtual void endLevel() = 0;
};

}  // namespace pinewood
