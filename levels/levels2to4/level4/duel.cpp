/*
 * Plays a line-finding puzzle against a clock-driven opponent and hands the winner to a callback.
 * Control passes between input and named events: a tapped card fixes both themes, setPuzzle() lays
 * two boards, and traced lines go through solve() and expDone() until six are found or time runs
 * out. Both endings meet in closeBoard(), but the winner is reported later, on "puzzleZoomOut".
 * isRunning() guards the tracing and the clock. The counts and the clock are not reset here, so
 * one object plays one duel.
 */
#include "levels/levels2to4/level4/duel.h"

#include <utility>

#include "platform/sequences.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

// Symbols run from 1 to 6 and the sounds from 0 to 5: symbol 3 of "fruit" shows the frame "fruit3"
// and is spoken by entry 2, so the order of the sounds must follow the artwork.
struct Theme {
    std::string_view label;
    std::string_view namingPose;
    std::array<SoundId, PuzzleBoard::kLines> saidByMirel;
    std::array<SoundId, PuzzleBoard::kLines> saidByJas;
};

constexpr std::array<Theme, 4> kThemes{{
    {"fruit",
     "say_name",
     {S::SOUND_APPLE, S::SOUND_BANANA, S::SOUND_STRAWBERRY, S::SOUND_PINEAPPLE, S::SOUND_WATERMELON,
      S::SOUND_GRAPES},
     {S::SOUND_APPLE_J, S::SOUND_BANANA_J, S::SOUND_STRAWBERRY_J, S::SOUND_PINEAPPLE_J, S::SOUND_WATERMELON_J,
      S::SOUND_GRAPES_J}},
    {"vegitable",
     "say_name",
     {S::SOUND_PUMPKIN, S::SOUND_TOMATO, S::SOUND_EGGPLANT, S::SOUND_CARROT, S::SOUND_CAPSICUM,
      S::SOUND_POTATO},
     {S::SOUND_PUMPKIN_J, S::SOUND_TOMATO_J, S::SOUND_EGGPLANT_J, S::SOUND_CARROT_J, S::SOUND_CAPSICUM_J,
      S::SOUND_POTATO_J}},
    {"alphabet",
     "say_letter",
     {S::SOUND_A, S::SOUND_B, S::SOUND_C, S::SOUND_D, S::SOUND_E, S::SOUND_F},
     {S::SOUND_A_J, S::SOUND_B_J, S::SOUND_C_J, S::SOUND_D_J, S::SOUND_E_J, S::SOUND_F_J}},
    {"shape",
     "say_name",
     {S::SOUND_STAR, S::SOUND_RECTANGLE, S::SOUND_SQUARE, S::SOUND_OVAL, S::SOUND_CIRCLE, S::SOUND_HEXAGON},
     {S::SOUND_STAR_J, S::SOUND_RECTANGLE_J, S::SOUND_SQUARE_J, S::SOUND_OVAL_J, S::SOUND_CIRCLE_J,
      S::SOUND_HEXAGON_J}},
}};

constexpr float kCellPitch = 64;
constexpr int kFramesPerSecondOfClock = 24;
constexpr int kCountdownSeconds = 10;
// Values of timeCounter2 at which the opponent takes a line. There may be no more of them than
// planted lines, since moveOpponent() looks up the next line with at().
constexpr std::array kOpponentMovesAt{54, 45, 36, 27, 18, 2};
constexpr double kOpponentGlideSeconds = 0.7;

constexpr int kFramesBeforeHand = 15;
constexpr int kFramesBetweenHands = 30;
constexpr double kHandGlideSeconds = 1;
constexpr int kFramesBeforeHint = 20;
constexpr int kPulseFrames = 10;
constexpr int kChimeFrame = 2;
constexpr float kSwellPerFrame = 0.03F;
constexpr Colour kTutorialGlow{0, 255, 0, 255};
constexpr Colour kHintGlow{255, 255, 0, 255};
constexpr Colour kTraced{255, 200, 0, 110};

// Row and column must stay single digits, because passOver() reads them back from the name: {2, 4}
// is "p24".
std::string nameOf(Cell cell) {
    return "p" + std::to_string(cell.row) + std::to_string(cell.column);
}

void swellTo(Clip& tile, float scale) {
    if (Clip* picture = tile.find("picture")) picture->scaleX = picture->scaleY = scale;
}

std::string labelOf(std::size_t theme, int symbol) {
    return std::string(kThemes.at(theme).label) + std::to_string(symbol);
}

std::string_view labelOf(Who girl) {
    return girl == Who::Mirel ? "baby7" : "jas7";
}

std::string cardName(std::size_t card) {
    return "puzzle" + std::to_string(card + 1);
}

void hideCells(Clip& table, const Run& run) {
    for (const Cell cell : run) table[nameOf(cell)].hide();
}

}  // namespace

Duel::Duel(Step3_Bramblet& step, std::function<void(Who)> over) : step_(step), over_(std::move(over)) {
    step.on("cardsDealt", [this] {
        step_.busy = false;
        step_.hand.show("pick_card");
    });
    step.on("puzzleSelected", [this] { setPuzzle(); });
    step.on("puzzleCame", [this] {
        step_.busy = false;
        step_.delays.after(kFramesBeforeHand, "hint", [this] { setHintHand(); });
    });
    step.on("sayName", [this] {
        const Theme& theme = kThemes.at(selectedPuzzle);
        const auto& names = selectedChar == Who::Mirel ? theme.saidByMirel : theme.saidByJas;
        step_.sounds().playSound(names.at(static_cast<std::size_t>(symbol_ - 1)));
    });
    step.on("expDone", [this] { expDone(); });
    step.on("computerPlay", [this] { computerPlay(); });
    // Only a full count makes the player's girl the winner; with five lines when time is up, the
    // other girl wins. open_ is cleared first, so the callback already finds the duel closed.
    step.on("puzzleZoomOut", [this] {
        open_ = false;
        zoom().hide();
        step_.gotoAndStop("tent");
        over_(puzzleCnt == PuzzleBoard::kLines ? selectedChar : otherChar());
    });
}

// The choice of a theme.

void Duel::open(Who girl) {
    open_ = step_.busy = true;
    selectedChar = girl;
    step_.nextAction = "t_Dpuzzle";
    step_.stage().random.shuffle(cards_);
    Clip& choice = step_["puzzle_selection"];
    for (std::size_t card = 0; card < cards_.size(); ++card)
        choice[cardName(card)].gotoAndStop(kThemes.at(cards_[card]).label);
    choice.show();
    choice.gotoAndPlay(2);
    step_.playEffects("screenChange");
}

void Duel::tap(const Clip& tapped) {
    if (isRunning()) {
        trace_.reset();
        return passOver(tapped);
    }
    // The condition reads nextAction again on each turn, and chooseTheme() changes it, so one tap
    // picks one card at most.
    for (std::size_t card = 0; card < cards_.size() && step_.nextAction == "t_Dpuzzle"; ++card) {
        if (tapped.name == cardName(card)) chooseTheme(card);
    }
}

void Duel::chooseTheme(std::size_t card) {
    selectedPuzzle = cards_[card];
    // cards_ holds each theme once, so the next card gives the opponent a different theme; card 3
    // wraps round to card 0.
    otherPuzzle = cards_[(card + 1) % cards_.size()];
    const std::string_view theme = kThemes.at(selectedPuzzle).label;
    step_.accept();
    step_.busy = true;
    step_.nextAction = "h_" + std::string(theme);
    step_["puzzleH"].gotoAndStop(theme);
    step_["puzzleJ"].gotoAndStop(kThemes.at(otherPuzzle).label);
    step_["puzzle_selection"].gotoAndPlay("play2");
    step_["puzzle_selection.puzzle"].gotoAndStop(theme);
    step_.playEffects("screenChange");
    step_.playEffects("puzzleSelect");
}

// The boards.

void Duel::setPuzzle() {
    step_["puzzle_selection"].hide();
    step_.gotoAndStop("tent1");
    step_.nextAction = "t_kids1";

    Random& random = step_.stage().random;
    // The bound leaves a layout for the opponent: the player's 2 gives 3, the last one.
    // Neighbouring layouts also differ in parity, so one board has runs of three and the other
    // runs of four.
    const int currentPattern = random.between(0, PuzzleBoard::kLayouts - 2);
    lay(zoom()["puzzle"], board_.emplace(currentPattern, random), selectedPuzzle);
    lay(zoom()["puzzle1"], opponentsBoard_.emplace(currentPattern + 1, random), otherPuzzle);
    glowArr = board_->lines().front();

    zoom()["mc1"].gotoAndStop(labelOf(selectedChar));
    zoom()["mc2"].gotoAndStop(labelOf(otherChar()));
    zoom().show();
    zoom().gotoAndPlay(2);
    step_.playEffects("screenChange");
    step_.sounds().playMusic(S::MUSIC_PUZZLEBG);
}

void Duel::lay(Clip& table, const PuzzleBoard& board, std::size_t theme) {
    for (int row = 0; row < PuzzleBoard::kSide; ++row) {
        for (int column = 0; column < PuzzleBoard::kSide; ++column) {
            const auto tile = std::make_shared<Clip>(step_.stage(), "duel/tile");
            tile->name = nameOf({row, column});
            tile->moveTo({kCellPitch * static_cast<float>(column), kCellPitch * static_cast<float>(row)});
            table.addChild(tile);
            tile->gotoAndStop(labelOf(theme, board.symbolAt({row, column})));
        }
    }
}

// Turns false as soon as the sixth line is counted, even if the board still stands at "stop1", so
// the clock cannot run out on a player who has won while the last name is spoken.
bool Duel::isRunning() {
    return board_ && zoom().isAt("stop1") && puzzleCnt < PuzzleBoard::kLines;
}

// Tracing.

void Duel::onMove(const PointerEvent& event) {
    if (event.held && isRunning()) passOver(event.target);
}

void Duel::onUp() {
    if (!isRunning()) return;
    trace_.reset();
    showTrace();
}

void Duel::passOver(const Clip& tile) {
    // Only children of the player's table are sure to have a name that reads as a cell, so
    // anything else, the opponent's tiles included, is turned away first.
    if (tile.parent() != &zoom()["puzzle"]) return;
    if (trace_.passOver({tile.name.at(1) - '0', tile.name.at(2) - '0'}, *board_)) solve();
    showTrace();
}

void Duel::showTrace() {
    Clip& table = zoom()["puzzle"];
    for (const ClipHandle& tile : table.children()) tile->tint = {};
    for (const Cell cell : trace_.cells()) table[nameOf(cell)].tint = kTraced;
}

void Duel::solve() {
    // The symbol has to be read before clear() sets its cells to 0, and the trace is reset only
    // after hideCells() has used it.
    symbol_ = board_->symbolAt(trace_.cells().front());
    board_->clear(trace_.cells());
    hideCells(zoom()["puzzle"], trace_.cells());
    trace_.reset();
    ++puzzleCnt;
    dropHint();
    step_.accept();
    step_.busy = true;
    step_.playEffects("puzzleSolved");
    zoom()["text2"].gotoAndStop(labelOf(selectedPuzzle, symbol_));
    zoom()["text2"].show();
    zoom()["mc1.baby"].gotoAndStop(kThemes.at(selectedPuzzle).namingPose);
}

void Duel::expDone() {
    zoom()["text2"].hide();
    zoom()["mc1.baby"].gotoAndStop("normal");
    if (puzzleCnt == PuzzleBoard::kLines) {
        zoom()["star"].gotoAndPlay(2);
        step_.playEffects("sprinkleAnim");
        return closeBoard();
    }
    // If the clock ran out while the name was being spoken, closeBoard() has already set busy, and
    // it has to stay set.
    if (!isRunning()) return;
    step_.busy = false;
    step_.delays.after(kFramesBeforeHint, "hint", [this] { glowArr = board_->hint(step_.stage().random); });
}

void Duel::closeBoard() {
    dropHint();
    step_.busy = true;
    step_.sounds().stopSound(S::SOUND_COUNTDOWN);
    step_.playEffects("screenChange");
    zoom().gotoAndPlay("play2");
}

// The clock and the opponent.

void Duel::onFrame() {
    if (!isRunning()) return;
    // The clock and the opponent do not wait for the pad; the hints do, for they are not to be seen.
    if (!step_.pad.isOpen()) pulseHint();
    puzzleTimer();
}

// Shows the value and then lowers it: the first tick writes 60 and leaves 59, and the opponent's
// 54 is reached in the tick that writes 55. After 0 is written the counter falls to -1, and the
// next frame closes the board.
void Duel::puzzleTimer() {
    if (timeCounter2 < 0) return closeBoard();
    if (++timeCounter3 < kFramesPerSecondOfClock) return;
    timeCounter3 = 0;
    zoom()["puzzle_time"].setText(getGameTime(timeCounter2, " : "));
    if (timeCounter2 <= kCountdownSeconds) step_.playEffects("countDown");
    if (seq::count(kOpponentMovesAt, --timeCounter2) != 0) moveOpponent();
}

// Only sets the hand moving. The line is hidden and opponentsLines_ advanced when "computerPlay"
// arrives.
void Duel::moveOpponent() {
    zoom()["computerHand"].gotoAndPlay(2);
    glide(zoom()["computerHand"], zoom()["puzzle1"], opponentsBoard_->lines().at(opponentsLines_),
          kOpponentGlideSeconds);
}

void Duel::computerPlay() {
    hideCells(zoom()["puzzle1"], opponentsBoard_->lines().at(opponentsLines_++));
}

// The tutorial and the hints.

void Duel::setHintHand() {
    zoom()["hintHand"].show();
    glide(zoom()["hintHand"], zoom()["puzzle"], glowArr, kHandGlideSeconds);
    // The hand repeats its path until dropHint() cancels the "hint" delay, which happens when a
    // line is solved or the board closes.
    step_.delays.after(kFramesBetweenHands, "hint", [this] { setHintHand(); });
}

void Duel::glide(Clip& hand, Clip& table, const Run& run, double seconds) {
    hand.moveTo(table[nameOf(run.front())].bounds().centre());
    const Point end = table[nameOf(run.back())].bounds().centre();
    step_.stage().tweens.start(hand, {.x = end.x, .y = end.y, .seconds = seconds});
}

void Duel::pulseHint() {
    if (glowArr.empty()) return;
    glowCnt = (glowCnt + 1) % kPulseFrames;
    if (glowCnt == kChimeFrame) step_.playEffects("highLight");
    // The swell rises to 5 and falls back as glowCnt goes from 0 to 9: at 3 it is 3, at 8 it is 2.
    // The scale therefore peaks at 1.15.
    const int swell = std::min(glowCnt, kPulseFrames - glowCnt);
    for (const Cell cell : glowArr) {
        Clip& tile = zoom()["puzzle"][nameOf(cell)];
        tile.glow = puzzleCnt == 0 ? kTutorialGlow : kHintGlow;
        // The picture swells within its disc, which keeps to its cell, clear of the tiles beside it.
        swellTo(tile, 1 + kSwellPerFrame * static_cast<float>(swell));
    }
}

void Duel::dropHint() {
    // The exchange empties glowArr while the loop still walks the old run, so pulseHint() finds
    // nothing to light up again.
    for (const Cell cell : std::exchange(glowArr, {})) {
        Clip& tile = zoom()["puzzle"][nameOf(cell)];
        tile.glow = {};
        swellTo(tile, 1);
    }
    step_.delays.cancel("hint");
    zoom()["hintHand"].hide();
}

}  // namespace pinewood
