#include "app/game_loop.h"

namespace pinewood {

GameLoop::GameLoop(SdlPlatform& desktop, Game& game, double framesPerSecond, Replay replay)
    : desktop_(desktop), game_(game), replay_(std::move(replay)), clock_(framesPerSecond, steadySeconds()) {}

void GameLoop::turn() {
    const std::vector<InputEvent> input = desktop_.takeInput(clock_.nextPicture() - steadySeconds());
    if (replay_.isOver()) {
        for (const InputEvent& event : input) game_.handle(event);
    }
    const double time = steadySeconds();
    for (int frames = clock_.takeFrames(time); frames > 0; --frames) runFrame();
    // A still picture answers input at once.
    if (time >= clock_.nextPicture() || (!moving_ && !input.empty())) draw(time);
}

void GameLoop::runFrame() {
    for (const InputEvent& event : replay_.takeFrame()) game_.handle(event);
    game_.tick();
}

void GameLoop::draw(double time) {
    const SdlScreen& screen = desktop_.screen();
    const bool visible = !screen.isMinimised();
    if (visible) game_.draw(clock_.fraction(time));
    // A picture that the rest of the frame would only repeat is not looked at again before the next frame.
    moving_ = visible && screen.moved() && !game_.stage().isStillUntilNextFrame();
    if (moving_) {
        clock_.keepMoving(time, screen.pictureInterval());
    } else {
        clock_.rest();
    }
}

}  // namespace pinewood
