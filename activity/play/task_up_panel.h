#pragma once

#include "activity/play/play_step.h"

namespace pinewood {

/// The panel that celebrates an act with its star. While it is up, the scene behind it takes no taps.
class TaskUpPanel {
public:
    /// Adds the panel `symbol` on top of the scene. `done` is called each time it has left.
    TaskUpPanel(PlayStep& step, std::string_view symbol, int acts, std::function<void()> done);

    bool isUp() const { return taskUp_->currentFrame() != 1; }
    /// Brings the panel in; `stars` counts the new one.
    void show(int stars);
    /// Acts on a tap on the panel.
    void answer(std::string_view button);

private:
    void layOutStars();
    void addStar();
    /// The frame at which the star bar shows that many stars.
    int barFrame(int stars) const;
    Clip& scoreBox() const { return (*taskUp_)["scoreBox"]; }
    Clip& star(int number) const { return scoreBox()["star" + std::to_string(number)]; }

    ClipHandle taskUp_;
    int acts_;
    int stars_ = 0;
};

}  // namespace pinewood
