#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "activity/play/play_step.h"
#include "platform/headless/headless_platform.h"
#include "shell/game.h"

namespace pinewood {

/// A named clip that a tap can reach now.
struct Target {
    Clip* clip;
    Point at;
};

/// The game on the headless platform, on simulated time, as someone holding the device meets it.
class Player {
public:
    /// The store is kept in `storeDirectory`. Throws std::runtime_error if the game cannot start.
    Player(const std::filesystem::path& storeDirectory, std::uint32_t seed,
           const std::filesystem::path& moduleDirectory = executableDirectory());

    HeadlessPlatform headless;
    Game game;
    const std::uint32_t seed;

    /// Called after every frame, for whoever wants to watch.
    std::function<void()> afterFrame;

    void tick(int frames = 1);
    void send(const InputEvent& event);
    void send(InputEvent::Kind kind, Point at = {}) { send({kind, at}); }
    void tap(Point at);
    /// From now on all input is also written to `script`, which must outlive its use.
    void recordTo(std::ostream& script) { script_ = &script; }
    /// Writes the frames that have passed since the last input.
    void flushRecord();

    void saveShot(const std::filesystem::path& file);

    Stage& stage() { return game.stage(); }
    /// The loaded module's `GameState`; empty without a module.
    std::string moduleState() const;
    /// Null unless an activity module is loaded.
    LevelHost* activity() const;
    /// Null unless a level or close-up is being played.
    PlayStep* step() const;
    /// The level or close-up that is being played or introduced; 0 elsewhere.
    int level() const;
    /// The coins that the screen shows, if it shows any.
    std::optional<int> coinsShown();
    /// Rewarded actions so far, over all levels.
    int actions() const { return formerActions_ + (watched_ ? watched_->rewardedActions : 0); }
    /// How often that level has been played to its end.
    int timesFinished(int levelNumber) const { return finished_[levelNumber]; }

    /// A point, as near its middle as may be, at which a tap reaches the clip.
    std::optional<Point> pointOn(Clip& clip);
    std::vector<Target> targets();
    /// The first target of that name.
    std::optional<Target> target(std::string_view name);

private:
    void watchStep();

    std::ostream* script_ = nullptr;
    int unrecordedFrames_ = 0;

    std::shared_ptr<PlayStep> watched_;
    int watchedLevel_ = 0;
    int formerActions_ = 0;
    Numbered<int, kLevelCount> finished_{};
};

/// The level that a close-up belongs to; any other number as it is.
int levelOf(int levelNumber);

}  // namespace pinewood
