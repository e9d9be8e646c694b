#pragma once

#include <climits>
#include <stdexcept>

#include "tools/player/player.h"

namespace pinewood {

/// A walk found nothing more to do before its level was over.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WalkOptions {
    /// Gives up the walk, without fault, after this many moves within the level.
    int mostMoves = INT_MAX;
    /// Frames that the child lets pass before each move.
    int dawdle = 0;
    /// Called before each move within the level, with the name of what is about to be tapped.
    std::function<void(const std::string& aim)> beforeMove{};
};

/// Goes to a level from wherever the game stands, plays it as an attentive child would, and stops on the map.
///
/// The walk itself sees to menus, cards, panels and the pad. Within a scene it waits until nobody speaks and
/// taps are taken, and then asks the level's walker for one move. A walker only looks and points: it keeps no
/// state of its own and never changes the game's, so it can take over at any moment.
class Walk {
public:
    Walk(Player& player, int level, WalkOptions options = {});

    /// True if the level was finished, false if the moves ran out. Throws Stuck.
    bool run();

    // What a level's walker sees.

    const PlayStep& step() const { return *player_.step(); }
    /// The level or close-up.
    int levelNumber() const { return player_.level(); }
    const std::string& request() const { return step().nextAction; }
    /// The carrier's label; empty while nothing is held.
    std::string held() const { return step().carry.item(); }
    bool holding() const { return step().carry.holding(); }
    /// The scene's clip at that path, if it is there and shows.
    const Clip* shown(std::string_view path) const;
    /// Its label; empty if it does not show.
    std::string labelOf(std::string_view path) const;
    bool canReach(std::string_view path) const;
    /// Where the move that is about to be made points: for whoever watches from `beforeMove`.
    Point aimedAt() const { return aimedAt_; }
    /// A child watches a hint hand's gesture for a moment before she follows it.
    bool hasWatched(std::string_view hand) const;
    /// This child's taste in a matter of `choices` choices: the same for the whole walk, and set by the seed.
    int taste(int choices) const {
        return static_cast<int>(player_.seed % static_cast<std::uint32_t>(choices));
    }
    /// For whims that need not last.
    Random& random() { return random_; }

    // What it does. Each is one move, and is false if there is nothing there to do it to.

    /// Taps the clip where a tap reaches it.
    bool tap(std::string_view path);
    /// Taps the first of these that a tap reaches.
    bool tapAny(const std::vector<std::string>& paths);
    /// Taps the middle of the clip's box, whatever is there: the way to put something down.
    bool dropOn(std::string_view path);
    void tapAt(Point at, const std::string& aim);
    /// Moves along the points in small steps, a frame for each point, with or without the finger down.
    void stroke(const std::vector<Point>& points, bool pressed, const std::string& aim);

private:
    void act();
    void leaveMenu();
    void chooseOnMap();
    void actInModule();
    void payCard();
    void earnCoins();
    void actInScene();
    bool press(std::string_view button);
    void beginMove(const std::string& aim, Point at = {});
    void checkProgress();

    Player& player_;
    int level_;
    WalkOptions options_;
    Random random_;
    int moves_ = 0;
    Point aimedAt_;
    int quietFrames_ = 0;
    long nextMoveFrame_ = 0;
    int lastProgress_ = -1;
    long lastProgressFrame_ = 0;
};

}  // namespace pinewood
