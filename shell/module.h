#pragma once

// The contract between the shell and the modules that it loads.

#include <memory>
#include <string>
#include <string_view>

#include "links/url_handler.h"
#include "shell/progress.h"
#include "stage/stage.h"

namespace pinewood {

/// The music and effects switches, and their volumes from 0 to 100. They last for one run.
struct SoundSettings {
    static constexpr int kUsualMusic = 70;
    static constexpr int kUsualEffects = 100;

    bool musicOff = false;
    bool soundOff = false;
    int musicVol = kUsualMusic;
    int soundVol = kUsualEffects;
};

/// The shell as a module sees it.
class Host {
public:
    virtual ~Host() = default;

    /// The player's progress: the one record, which modules read and change in place. What a module changed
    /// and never asked to save is forgotten as it is unloaded, all but the levels that the map's hand has
    /// shown, which leave `handArray` as they are shown.
    Progress progress;
    SoundSettings soundSettings;
    std::string reqAction;  ///< What the menu asked for: "credit" or "instruction" concern a module.

    virtual Stage& hostStage() = 0;
    virtual SoundOutput& soundOutput() = 0;
    virtual URLHandler& links() = 0;

    /// Saves `progress` as it stands.
    virtual void updateSharedObject() = 0;
    /// Makes a new list of levels for the map's hand, and saves.
    virtual void setHandArray() = 0;
    /// Applies the switches in `soundSettings` to the shell's own sounds.
    virtual void updateSoundCondition() = 0;
    virtual void trackScreen(std::string_view screentype) = 0;

    // When one of these returns, the module that called it has been unloaded. It is not freed before the
    // end of the frame or event.
    virtual void callSelection() = 0;
    virtual void callPart1() = 0;
    virtual void callPart2() = 0;
    virtual void createWelcome() = 0;
};

/// A module's document: the shell's child for one visit to the module.
class Module : public Clip {
public:
    explicit Module(Host& host) : Clip(host.hostStage()), host_(host) {}

    void setPortal(std::string_view pType) { host_.links().setPortal(pType); }
    /// Starts the module, which is on stage by now.
    virtual void Main() = 0;
    virtual void onBackPressed_Game() = 0;
    virtual void pauseGame() = 0;
    virtual void unpauseGame() = 0;
    /// The application is back in front; the shell has already seen to its own sounds.
    virtual void handleActive() = 0;
    /// At unloading, in this order.
    virtual void clearGraphics() = 0;
    virtual void resetAll() = 0;

    /// Which of the module's screens owns the back key.
    virtual std::string gameState() const = 0;

    Host& host() const { return host_; }

private:
    Host& host_;
};

/// What stays of a module for the rest of the run once it has been loaded: the state that outlasts a visit.
class ModuleClass {
public:
    virtual ~ModuleClass() = default;

    virtual std::shared_ptr<Module> instantiate(Host& host) = 0;
};

/// Each module's library exports one `extern "C"` function of this type and name. The caller owns the result.
using ModuleEntry = ModuleClass* (*)();
constexpr const char* kModuleEntryName = "pinewoodModuleClass";

}  // namespace pinewood
