/*
 * Builds a six by six board around planted runs of equal symbols, finds runs for hints and judges
 * a finger's path. The constructor plants the lines first and then fills the gaps, while clear()
 * later turns solved cells back to 0. symbolAt() also gives 0 off the board, so the run search and
 * Trace can look past an edge without checks of their own. Trace holds only the cells passed and
 * asks the board for symbols each time.
 */
#include "levels/levels2to4/level4/puzzle_board.h"

#include <algorithm>
#include <cmath>

namespace pinewood {
namespace {

constexpr Cell kDown{1, 0};
constexpr Cell kRight{0, 1};
constexpr Cell kFalling{1, 1};
constexpr Cell kRising{-1, 1};

struct Line {
    Cell first;
    Cell step;
};

// clang-format off
constexpr std::array<std::array<Line, PuzzleBoard::kLines>, PuzzleBoard::kLayouts> kPlanted{{
    {{{{0, 0}, kDown}, {{2, 1}, kDown}, {{1, 2}, kRight}, {{2, 3}, kFalling}, {{5, 1}, kRising}, {{5, 3}, kRight}}},
    {{{{5, 0}, kRight}, {{0, 5}, kDown}, {{0, 0}, kFalling}, {{4, 1}, kRising}, {{4, 2}, kRight}, {{3, 0}, kRising}}},
    {{{{3, 0}, kDown}, {{0, 3}, kRight}, {{4, 3}, kRising}, {{4, 1}, kRising}, {{0, 1}, kDown}, {{3, 3}, kFalling}}},
    {{{{2, 0}, kDown}, {{0, 0}, kFalling}, {{4, 2}, kRight}, {{0, 1}, kRight}, {{3, 2}, kRising}, {{5, 1}, kRight}}},
}};
// clang-format on

std::vector<int> drawSymbolOrder(Random& random) {
    std::vector<int> left{1, 2, 3, 4, 5, 6};
    std::vector<int> order;
    while (!left.empty()) {
        // Rounding keeps the index between 0 and size - 1: with six left, a draw of 0.5 gives 2.5,
        // rounded to 3, which is symbol 4.
        const auto drawn = left.begin() + std::lround(random.unit() * static_cast<double>(left.size() - 1));
        order.push_back(*drawn);
        left.erase(drawn);
    }
    return order;
}

std::size_t indexOf(Cell cell) {
    // Row by row, so {2, 3} is 15. A column of 6 would land in the next row, which is why
    // symbolAt() checks both coordinates first.
    const int index = cell.row * PuzzleBoard::kSide + cell.column;
    return static_cast<std::size_t>(index);
}

}  // namespace

PuzzleBoard::PuzzleBoard(int layout, Random& random) {
    const std::vector<int> order = drawSymbolOrder(random);
    const std::size_t length = kShortestRun + static_cast<std::size_t>(layout % 2);
    for (std::size_t number = 0; number < lines_.size(); ++number) {
        const auto [first, step] = kPlanted.at(static_cast<std::size_t>(layout))[number];
        for (Cell cell = first; lines_[number].size() < length; cell = cell + step) {
            lines_[number].push_back(cell);
            at(cell) = order[number];
        }
    }
    for (int& symbol : symbols_) {
        // Fillers come from order[1] onwards. order[0] belongs to the first planted line alone,
        // which keeps that line unmistakable.
        if (symbol == 0) symbol = order[1 + random.index(order.size() - 1)];
    }
}

int& PuzzleBoard::at(Cell cell) {
    return symbols_.at(indexOf(cell));
}

int PuzzleBoard::symbolAt(Cell cell) const {
    const bool onBoard = std::min(cell.row, cell.column) >= 0 && std::max(cell.row, cell.column) < kSide;
    return onBoard ? symbols_[indexOf(cell)] : 0;
}

void PuzzleBoard::clear(const Run& run) {
    for (const Cell cell : run) at(cell) = 0;
}

Run PuzzleBoard::runThrough(Cell cell, Cell step) const {
    const int symbol = symbolAt(cell);
    Run run;
    // Cleared cells and places off the board are both 0, so without this return the walk below
    // would go on past the edge without end.
    if (symbol == 0) return run;
    while (symbolAt(cell - step) == symbol) cell = cell - step;
    for (; symbolAt(cell) == symbol; cell = cell + step) run.push_back(cell);
    return run;
}

Run PuzzleBoard::hint(Random& random) const {
    std::vector<Run> runs;
    const auto consider = [&](Cell cell, Cell step) {
        if (Run run = runThrough(cell, step); run.size() >= kShortestRun) runs.push_back(std::move(run));
    };
    // Measured on the board as it now stands: a cleared line gives nothing, and one lengthened by
    // a matching filler comes back at its full length, as Trace requires.
    for (const Run& line : lines_) consider(line[1], line[1] - line[0]);
    for (int index = 0; index < kSide * kSide && runs.empty(); ++index) {
        for (const Cell step : {kDown, kRight, kFalling, kRising})
            consider({index / kSide, index % kSide}, step);
    }
    return runs.empty() ? Run{} : runs[random.index(runs.size())];
}

bool Trace::isContinuedBy(Cell cell, const PuzzleBoard& board) const {
    if (cells_.empty()) return board.symbolAt(cell) != 0;
    if (board.symbolAt(cell) != board.symbolAt(cells_.front())) return false;
    const Cell step = cell - cells_.back();
    if (cells_.size() == 1) return std::max(std::abs(step.row), std::abs(step.column)) == 1;
    return step == cells_[1] - cells_[0];
}

bool Trace::passOver(Cell cell, const PuzzleBoard& board) {
    if (!isContinuedBy(cell, board)) return false;
    cells_.push_back(cell);
    if (cells_.size() < PuzzleBoard::kShortestRun) return false;
    const Cell step = cells_[1] - cells_[0];
    const int symbol = board.symbolAt(cell);
    // A run is complete only when neither end can be extended. In a run of four, three cells are
    // not enough, and starting from the second cell never completes it.
    return board.symbolAt(cells_.front() - step) != symbol && board.symbolAt(cell + step) != symbol;
}

}  // namespace pinewood
