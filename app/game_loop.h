#pragma once

#include "app/frame_clock.h"
#include "app/replay.h"
#include "platform/sdl/sdl_screen.h"
#include "shell/game.h"

namespace pinewood {

/// Runs a game on a screen, in the window and in the page alike. The story advances in fixed frames, and is
/// drawn between them as often as the display shows a picture while something glides, and not again before
/// the next frame or the player's touch while nothing does.
class GameLoop {
public:
    /// Who keeps the beat of the pictures: the loop, which asks for a picture no sooner than the display's
    /// next, or whoever calls `turn` once a picture, as the browser does before each that it shows.
    enum class Beat { Display, Caller };

    /// The player's own input is ignored until `replay` is over.
    GameLoop(Game& game, const SdlScreen& screen, Beat beat, double framesPerSecond, Replay replay = {});

    /// When the next picture is due; until then only input needs a turn.
    double nextPicture() const { return clock_.nextPicture(); }

    /// Handles `input`, runs the frames that are due at `now`, and draws if a picture is due and `shows`,
    /// that is, if it would be seen. Tells whether it drew.
    bool turn(double now, const std::vector<InputEvent>& input, bool shows);

private:
    void runFrame();

    Game& game_;
    const SdlScreen& screen_;
    Beat beat_;
    Replay replay_;
    FrameClock clock_;
    /// The last picture showed nothing new, and the next frame is soon enough to look again.
    bool resting_ = false;
    /// A frame has passed, input has come or the screen lost its picture since the last picture.
    bool changed_ = true;
};

}  // namespace pinewood
