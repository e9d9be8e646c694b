/*
 * Drives the player until the chosen level has been finished once more. Each turn of the loop in
 * run checks for progress, lets act do what the present screen calls for, and then ticks the game.
 * Menus, map, cards and panels are handled here; a quiet scene is passed to the level's walker,
 * which comes back through tap, dropOn or stroke. Those all go through beginMove, which counts the
 * move and sets the earliest frame for the next.
 */
#include "tools/walkers/walk.h"

#include "activity/play/task_step.h"
#include "platform/sequences.h"
#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

// The null entry fills index 0, so level_ can be the index as it stands; the constructor refuses
// level 0.
constexpr Numbered<void (*)(Walk&), kLevelCount> kWalkers{{nullptr, walkLevel1, walkLevel2, walkLevel3,
                                                           walkLevel4, walkLevel5, walkLevel6, walkLevel7,
                                                           walkLevel8}};

/// How long a child takes to see what is wanted.
constexpr int kReactionFrames = 5;
/// So many frames without a reward, or another screen, is a dead end.
constexpr long kPatience = 2500;
constexpr float kStrokeStep = 9;
constexpr Point kMapHandle{400, 450};
constexpr int kLastLevelOnTheLeft = 4;

Point whole(Point point) {
    return {std::floor(std::clamp(point.x, 0.0F, kStageWidth - 1)),
            std::floor(std::clamp(point.y, 0.0F, kStageHeight - 1))};
}

}  // namespace

Walk::Walk(Player& player, int level, WalkOptions options)
    : player_(player), level_(level), options_(std::move(options)), random_(player.seed) {
    if (level < 1 || level > kLevelCount)
        throw std::invalid_argument("there is no level " + std::to_string(level));
}

bool Walk::run() {
    if (player_.stage().pointerHeld()) player_.send(Kind::Up, player_.stage().pointer());
    // Only a finish after this point counts, so a level that was finished earlier is played again.
    const int finishedBefore = player_.timesFinished(level_);
    while (player_.timesFinished(level_) == finishedBefore) {
        if (moves_ >= options_.mostMoves) return false;
        checkProgress();
        act();
        player_.tick();
    }
    return true;
}

void Walk::checkProgress() {
    const long frame = player_.stage().frame();
    // One action outweighs any level number below 100: three actions in level 5 make 305, four in
    // level 1 make 401. Only a new highest value restarts the clock, so going back to a lower
    // level does not.
    const int progress = player_.actions() * 100 + player_.level();
    if (progress > lastProgress_) {
        lastProgress_ = progress;
        lastProgressFrame_ = frame;
    }
    constexpr int kMovesWithoutReward = 30;
    // A slow child gets more time: with a dawdle of 10 the limit is 2500 + 10 * 30 = 2800 frames.
    if (frame - lastProgressFrame_ < kPatience + long{options_.dawdle} * kMovesWithoutReward) return;
    std::string where = player_.game.shellState() + " " + player_.moduleState();
    if (player_.step())
        where += ", request '" + request() + "', holding '" + held() + "'" + (step().busy ? ", busy" : "");
    throw Stuck("stuck on the way through level " + std::to_string(level_) + " in frame " +
                std::to_string(frame) + ": " + where);
}

void Walk::act() {
    if (!player_.game.module()) return leaveMenu();
    if (!player_.activity()) return chooseOnMap();
    actInModule();
}

// Taps a button outside the walkers' moves: neither moves_ nor beforeMove is involved. False means
// that the button was not found and no time has passed.
bool Walk::press(std::string_view button) {
    const auto target = player_.target(button);
    if (!target) return false;
    player_.tap(target->at);
    player_.tick(kReactionFrames);
    return true;
}

void Walk::leaveMenu() {
    for (const char* button : {"start2", "btnNo", "BtnNo", "BtnPlay"}) {
        if (press(button)) return;
    }
    if (player_.game.shellState() == "menu") press("hitAll");
}

void Walk::chooseOnMap() {
    if (press("btnExploreOK") || press("step" + std::to_string(level_) + "Icon")) return;
    // The level's icon cannot be pressed yet, so the map is dragged 12 * 9 = 108 units, to the
    // right for levels 1 to 4 and to the left for the rest. The next turn of the loop looks for
    // the icon again.
    const float towards = level_ <= kLastLevelOnTheLeft ? 1 : -1;
    player_.send(Kind::Down, kMapHandle);
    Point at = kMapHandle;
    for (int move = 0; move < 12; ++move) player_.send(Kind::Move, at = at + Point{towards * kStrokeStep, 0});
    player_.send(Kind::Up, at);
    player_.tick(2 * kReactionFrames);
}

void Walk::actInModule() {
    const std::string state = player_.moduleState();
    if (state == "bonusPopup") {
        // The countdown stands still while the game believes that it is in the background.
        if (player_.activity()->state().Paused) player_.send(Kind::Activate);
        press("BtnCollect");
    } else if (state == "pause") {
        press("btnPlay");
    } else if (levelOf(player_.level()) != level_) {
        player_.send(Kind::Back);
    } else if (state == "play") {
        player_.tick(kReactionFrames);
        // Called directly and not through beginMove, so starting the level uses up none of the
        // allowed moves.
        if (options_.beforeMove) options_.beforeMove("btnStart");
        press("btnStart");
    } else if (state == "newTaskScreen") {
        payCard();
    } else if (state == "playLevelsMsg") {
        earnCoins();
    } else {
        actInScene();
    }
}

void Walk::payCard() {
    constexpr int kCardFrames = 40;
    player_.tick(2 * kReactionFrames);
    // The state is read again because the card may have gone during the ticks above.
    if (player_.moduleState() != "newTaskScreen") return;
    beginMove("BtnContinue");
    press("BtnContinue");
    // Waits for the card to leave, at most 40 frames, so that the next turn does not press it
    // again on its way out.
    for (int i = 0; i < kCardFrames && player_.moduleState() == "newTaskScreen"; ++i) player_.tick();
}

/// Plays a level that asks for no coins before it gives some.
void Walk::earnCoins() {
    const Progress& progress = player_.activity()->host().progress;
    for (int other = 1; other <= kLevelCount; ++other) {
        if (other == level_ || progress.levels[other].actsDone() != 0) continue;
        press("btnPlayLevels");
        // The inner walk has default options: no move limit, no dawdling and no beforeMove. It
        // shares the player and so the seed; afterwards the outer loop finds its way back to its
        // own level.
        Walk(player_, other).run();
        return;
    }
    throw Stuck("no level is left in which to earn coins");
}

void Walk::actInScene() {
    const auto* tasks = dynamic_cast<const TaskStep*>(player_.step());
    if (tasks && tasks->panel.isUp()) {
        if (canReach("taskUp.scoreBox.btnNextTS")) {
            player_.tick(kReactionFrames);
            tap("taskUp.scoreBox.btnNextTS");
        }
        // Returns even when the button is out of reach, so the scene is left alone while the panel
        // is up.
        return;
    }
    if (tasks && tasks->pad.isOpen()) {
        press("BtnContinue");
        return;
    }
    const bool quiet = step().takesTaps() && !player_.stage().speech.anyLineSounds(player_.stage().seconds());
    quietFrames_ = quiet ? quietFrames_ + 1 : 0;
    // Both waits must be over. A single frame of speech sets the quiet count back to 0, and after
    // a move in frame 100 with a dawdle of 30 nothing happens before frame 130.
    if (quietFrames_ >= kReactionFrames && player_.stage().frame() >= nextMoveFrame_) kWalkers[level_](*this);
}

void Walk::beginMove(const std::string& aim, Point at) {
    // Set before the callback, which may read it through aimedAt.
    aimedAt_ = at;
    if (options_.beforeMove) options_.beforeMove(aim);
    ++moves_;
    quietFrames_ = 0;
    nextMoveFrame_ = player_.stage().frame() + options_.dawdle;
}

const Clip* Walk::shown(std::string_view path) const {
    const Clip* clip = step().find(path);
    return clip && clip->isShowing() ? clip : nullptr;
}

std::string Walk::labelOf(std::string_view path) const {
    const Clip* clip = shown(path);
    return clip ? clip->currentLabel() : "";
}

bool Walk::canReach(std::string_view path) const {
    Clip* clip = step().find(path);
    return clip && player_.pointOn(*clip);
}

bool Walk::hasWatched(std::string_view hand) const {
    constexpr int kGlanceFrames = 4;
    const Clip* clip = shown(hand);
    return clip && !clip->children().empty() && clip->children().front()->currentFrame() > kGlanceFrames;
}

bool Walk::tap(std::string_view path) {
    Clip* clip = step().find(path);
    const std::optional<Point> at = clip ? player_.pointOn(*clip) : std::nullopt;
    // Only a clip that can be reached starts a move, so tapAny can fail on several paths without
    // using up any.
    if (at) tapAt(*at, clip->name);
    return at.has_value();
}

bool Walk::tapAny(const std::vector<std::string>& paths) {
    return seq::anyOf(paths, [this](const std::string& path) { return tap(path); });
}

bool Walk::dropOn(std::string_view path) {
    const Clip* clip = step().find(path);
    // Cutting the box to the stage keeps the aim on its visible part: a box from x = -100 to 60 is
    // aimed at 30, not -20.
    if (clip) tapAt(clip->bounds().intersected(kStageRect).centre(), clip->name);
    return clip != nullptr;
}

void Walk::tapAt(Point at, const std::string& aim) {
    beginMove(std::string(aim), whole(at));
    player_.send(Kind::Move, whole(at));
    player_.tap(whole(at));
}

// Needs at least one point, since the first is read unchecked.
void Walk::stroke(const std::vector<Point>& points, bool pressed, const std::string& aim) {
    beginMove(aim, whole(points.front()));
    Point from = points.front();
    player_.send(pressed ? Kind::Down : Kind::Move, whole(from));
    for (const Point to : std::span(points).subspan(1)) {
        const int steps =
            std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kStrokeStep));
        for (int i = 1; i <= steps; ++i) {
            player_.send(Kind::Move,
                         whole(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
        }
        player_.tick();
        // The unrounded point is carried on, so rounding errors do not add up along the stroke.
        from = to;
    }
    if (pressed) player_.send(Kind::Up, whole(from));
}

}  // namespace pinewood
