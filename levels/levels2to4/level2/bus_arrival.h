#pragma once

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// The bus drives in, the player opens its door and lifts everybody out, and they walk off to the campsite.
class BusArrival {
public:
    /// `arrived` is called when the walk has ended.
    BusArrival(Step3_Bramblet& step, std::function<void()> arrived);

    void start();
    /// Picks up, or puts down.
    void tap();
    /// Has the engine's sound follow the bus.
    void onFrame();

private:
    void busCame();
    void offerPassengers();
    void busGone();
    void busGone1();
    void goneToCastle();

    Step3_Bramblet& step_;
    std::function<void()> arrived_;
};

}  // namespace pinewood
