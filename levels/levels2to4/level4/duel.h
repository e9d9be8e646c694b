#pragma once

#include <optional>

#include "levels/levels2to4/level4/puzzle_board.h"
#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// The puzzle that settles the girls' quarrel: the choice of a theme, then six lines against the clock.
class Duel {
public:
    /// `over` is called with the winner when the board has closed.
    Duel(Step3_Bramblet& step, std::function<void(Who winner)> over);

    /// Deals the theme cards. The player plays for `girl`.
    void open(Who girl);
    bool isOpen() const { return open_; }

    void tap(const Clip& tapped);
    void onMove(const PointerEvent& event);
    void onUp();
    void onFrame();

private:
    void chooseTheme(std::size_t card);
    void setPuzzle();
    void lay(Clip& table, const PuzzleBoard& board, std::size_t theme);

    void passOver(const Clip& tile);
    void showTrace();
    void solve();
    void expDone();
    void closeBoard();

    void puzzleTimer();
    void moveOpponent();
    void computerPlay();

    void setHintHand();
    void pulseHint();
    void dropHint();
    void glide(Clip& hand, Clip& table, const Run& run, double seconds);

    Clip& zoom() { return step_["puzzle_solve"]; }
    bool isRunning();
    Who otherChar() const { return selectedChar == Who::Mirel ? Who::Jas : Who::Mirel; }

    Step3_Bramblet& step_;
    std::function<void(Who)> over_;
    bool open_ = false;
    Who selectedChar = Who::Mirel;
    std::vector<std::size_t> cards_{0, 1, 2, 3};  ///< The theme on each card.
    std::size_t selectedPuzzle = 0;
    std::size_t otherPuzzle = 0;

    std::optional<PuzzleBoard> board_;
    std::optional<PuzzleBoard> opponentsBoard_;
    Trace trace_;
    int puzzleCnt = 0;  ///< Lines traced.
    int symbol_ = 0;    ///< Of the line traced last.
    std::size_t opponentsLines_ = 0;

    int timeCounter2 = 60;  ///< Seconds left.
    int timeCounter3 = 3;   ///< Frames within the second.
    Run glowArr;
    int glowCnt = 0;
};

}  // namespace pinewood
