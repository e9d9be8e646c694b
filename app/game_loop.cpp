#include "app/game_loop.h"

namespace pinewood {

GameLoop::GameLoop(Game& game, const SdlScreen& screen, Beat beat, double framesPerSecond, Replay replay)
    : game_(game),
      screen_(screen),
      beat_(beat),
      replay_(std::move(replay)),
      clock_(framesPerSecond, steadySeconds()) {}

bool GameLoop::turn(double now, const std::vector<InputEvent>& input, bool shows) {
    if (replay_.isOver()) {
        for (const InputEvent& event : input) game_.handle(event);
    }
    const int frames = clock_.takeFrames(now);
    for (int frame = 0; frame < frames; ++frame) runFrame();
    changed_ = changed_ || frames > 0 || !input.empty() || screen_.isStale();
    // A still picture answers input at once.
    if (now < clock_.nextPicture() && !(resting_ && changed_)) return false;
    if (!shows) {
        // Unseen, the next frame is soon enough to look again, and the picture is owed as soon as it shows.
        clock_.rest();
        resting_ = true;
        changed_ = true;
        return false;
    }
    // The rest of a still frame would only repeat its picture.
    const bool drawn = !game_.stage().isStillUntilNextFrame() || screen_.isStale();
    if (drawn) game_.draw(clock_.fraction(now));
    changed_ = false;
    resting_ = !drawn || !screen_.moved() || game_.stage().isStillUntilNextFrame();
    if (resting_) {
        clock_.rest();
    } else {
        clock_.keepMoving(now, beat_ == Beat::Display ? screen_.pictureInterval() : 0);
    }
    return drawn;
}

void GameLoop::runFrame() {
    for (const InputEvent& event : replay_.takeFrame()) game_.handle(event);
    game_.tick();
}

}  // namespace pinewood
