#pragma once

#include "activity/step.h"

namespace pinewood {

/// Holds one step for one entry into a level, and is its only source of pointer events and frames.
class Container : public Clip {
public:
    Container(LevelHost& module, const LevelRow& row) : Clip(module.stage()), step(row.make(module)) {
        addChild(step);
        step->gotoAndStop(row.startLabel);
        listen(Pointer::Down, [this](const PointerEvent& event) { step->onDown(event); });
        listen(Pointer::Up, [this](const PointerEvent& event) { step->onUp(event); });
        listen(Pointer::Move, [this](const PointerEvent& event) { step->onMove(event); });
        listen(Pointer::Out, [this](const PointerEvent& event) { step->onOut(event); });
        listenToFrames([this] { step->onEnter(); });
    }

    const std::shared_ptr<Step> step;
};

}  // namespace pinewood
