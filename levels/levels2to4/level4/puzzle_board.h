#pragma once

#include <array>
#include <vector>

#include "stage/random.h"

namespace pinewood {

/// A place on the duel's board, or the step from one place to another.
struct Cell {
    int row = 0;
    int column = 0;

    bool operator==(const Cell&) const = default;
    Cell operator+(Cell step) const { return {row + step.row, column + step.column}; }
    Cell operator-(Cell other) const { return {row - other.row, column - other.column}; }
};

/// Neighbouring cells along a row, a column or a diagonal.
using Run = std::vector<Cell>;

/// Six by six symbols, among which a layout has planted six runs of equal ones.
class PuzzleBoard {
public:
    static constexpr int kSide = 6;
    static constexpr int kLines = 6;
    static constexpr int kLayouts = 4;
    static constexpr std::size_t kShortestRun = 3;

    PuzzleBoard(int layout, Random& random);

    /// From 1 to 6; 0 for a cell that has been cleared or lies off the board.
    int symbolAt(Cell cell) const;
    void clear(const Run& run);

    /// The planted runs. The symbol of the first occurs nowhere else.
    const std::array<Run, kLines>& lines() const { return lines_; }
    /// A run that can be traced from end to end, a planted one if any is left; empty if there is none.
    Run hint(Random& random) const;

private:
    Run runThrough(Cell cell, Cell step) const;
    int& at(Cell cell);

    std::array<int, kSide * kSide> symbols_{};
    std::array<Run, kLines> lines_;
};

/// A finger on its way along a run. It must start at one end of the run and go to the other.
class Trace {
public:
    /// The finger is over the cell; one that does not continue the run is ignored. True if it completes it.
    bool passOver(Cell cell, const PuzzleBoard& board);
    void reset() { cells_.clear(); }
    const Run& cells() const { return cells_; }

private:
    bool isContinuedBy(Cell cell, const PuzzleBoard& board) const;

    Run cells_;
};

}  // namespace pinewood
