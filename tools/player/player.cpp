/*
 * Runs the game frame by frame, records the input and counts what was achieved. tick() and send()
 * both call watchStep() after the game has acted, and it settles the old step's counts when the
 * step changes. Frames are only counted until the next input or flushRecord() writes them as one
 * tick line.
 */
#include "tools/player/player.h"

#include "platform/input_script.h"
#include "stage/reach.h"

namespace pinewood {

// Above kLevelCount, 9 gives 5 and any other number gives 7.
int levelOf(int levelNumber) {
    constexpr int kFirstAid = 9;
    if (levelNumber <= kLevelCount) return levelNumber;
    return levelNumber == kFirstAid ? 5 : 7;
}

Player::Player(const std::filesystem::path& storeDirectory, std::uint32_t seed,
               const std::filesystem::path& moduleDirectory)
    : headless(storeDirectory, moduleDirectory), game(headless.platform(), seed), seed(seed) {}

void Player::tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        headless.sound.advance(1 / kFramesPerSecond);
        game.tick();
        ++unrecordedFrames_;
        // Comes before afterFrame, so that a watcher sees counts that include this frame.
        watchStep();
        if (afterFrame) afterFrame();
    }
}

void Player::send(const InputEvent& event) {
    // The frames before this event must be written before it, or a replay would run them after it.
    // Three frames and a tap give "tick 3", then the two pointer lines.
    flushRecord();
    if (script_) *script_ << scriptLine(event) << '\n';
    game.handle(event);
    watchStep();
}

void Player::tap(Point at) {
    send(InputEvent::Kind::Down, at);
    send(InputEvent::Kind::Up, at);
}

void Player::flushRecord() {
    if (script_ && unrecordedFrames_ > 0) *script_ << "tick " << unrecordedFrames_ << '\n';
    // Reset without a script too, so that frames are not carried past an input.
    unrecordedFrames_ = 0;
}

void Player::saveShot(const std::filesystem::path& file) {
    game.draw(0);
    headless.screen.savePng(file);
}

std::string Player::moduleState() const {
    return game.module() ? game.module()->gameState() : "";
}

LevelHost* Player::activity() const {
    // Without a module the pointer is null, and dynamic_cast passes null on.
    return dynamic_cast<LevelHost*>(game.module());
}

PlayStep* Player::step() const {
    return activity() ? dynamic_cast<PlayStep*>(activity()->step()) : nullptr;
}

int Player::level() const {
    return step() || moduleState() == "play" ? activity()->progress().currentLevel : 0;
}

std::optional<int> Player::coinsShown() {
    std::optional<int> coins;
    anyShowing(stage().root(), [&](Clip& clip) {
        if (clip.name == "txtCoin" && !clip.text().empty()) coins = std::stoi(clip.text());
        return coins.has_value();
    });
    return coins;
}

void Player::watchStep() {
    PlayStep* const now = step();
    if (now == watched_.get()) return;
    if (watched_) {
        // Moved over just as watched_ is replaced, so actions() neither loses these nor counts
        // them twice.
        formerActions_ += watched_->rewardedActions;
        // Counts only a level that has ended with no new step in its place. The test against
        // kLevelCount leaves out close-ups and keeps the index within finished_.
        if (watched_->ended() && watchedLevel_ <= kLevelCount && !now) ++finished_[watchedLevel_];
    }
    // Shared ownership lets the counters be read after the game has let go of the step. It also
    // keeps the address from being reused, on which the comparison above relies.
    watched_ = now ? std::static_pointer_cast<PlayStep>(now->handle()) : nullptr;
    watchedLevel_ = level();
}

std::optional<Point> Player::pointOn(Clip& clip) {
    return reachablePoint(stage(), clip);
}

std::vector<Target> Player::targets() {
    std::vector<Target> found;
    anyShowing(stage().root(), [&](Clip& clip) {
        if (const auto at = pointOn(clip)) found.push_back({&clip, *at});
        // False keeps the search going, so that every reachable clip is gathered.
        return false;
    });
    return found;
}

std::optional<Target> Player::target(std::string_view name) {
    std::optional<Target> found;
    anyShowing(stage().root(), [&](Clip& clip) {
        if (const auto at = clip.name == name ? pointOn(clip) : std::nullopt) found = {&clip, *at};
        return found.has_value();
    });
    return found;
}

}  // namespace pinewood
