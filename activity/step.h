#pragma once

#include "activity/level_host.h"

namespace pinewood {

/// A level or close-up, as its container drives it.
class Step : public Clip {
public:
    Step(LevelHost& module, std::string_view symbol) : Clip(module.stage(), symbol), module_(module) {}

    std::string nextAction;  ///< The current request, which is also the label of its bubble's picture.
    bool busy = false;       ///< The story is going on by itself, and takes no taps.

    LevelHost& module() const { return module_; }
    Progress& progress() const { return module_.progress(); }

    /// Sets up the scene. Called once, when the step is on stage at its starting frame.
    virtual void init() {}
    /// The next-task card has been paid.
    virtual void actFinished() {}
    virtual void onDown(const PointerEvent&) {}
    virtual void onUp(const PointerEvent&) {}
    virtual void onMove(const PointerEvent&) {}
    virtual void onOut(const PointerEvent&) {}
    /// Once a frame, before any clip's cues.
    virtual void onEnter() {}
    /// Something is about to lie over the step, and the picture behind it is taken now: whatever points into
    /// the scene goes, since what lies over it brings its own hand.
    virtual void onCovered() {}

private:
    LevelHost& module_;
};

/// One line of a module's level table.
struct LevelRow {
    int number;
    std::shared_ptr<Step> (*make)(LevelHost&);
    std::string_view startLabel = "1";
};

template <typename StepClass>
std::shared_ptr<Step> makeStep(LevelHost& module) {
    return std::make_shared<StepClass>(module);
}

}  // namespace pinewood
