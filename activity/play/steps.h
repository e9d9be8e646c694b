#pragma once

// The bases of the levels' steps, each knowing its module.

#include "activity/bramblet/bramblet.h"
#include "activity/play/task_step.h"
#include "activity/zazezuz4/zazezuz4.h"

namespace pinewood {

template <typename State, typename Base>
class StepWith : public Base {
public:
    using Base::Base;

    /// The module's blackboard.
    State& state() const { return static_cast<State&>(this->module().state()); }
};

using Step_Bramblet = StepWith<BrambletState, TaskStep>;
using Step_Camping = StepWith<CampingState, TaskStep>;
using CloseUp_Camping = StepWith<CampingState, CloseUpStep>;

}  // namespace pinewood
