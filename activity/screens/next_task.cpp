/*
 * Holds the table of acts that can be bought and picks the first row of a level whose act is not
 * done. The pointer returned leads into this constant table, so it stays valid.
 */
#include "activity/screens/next_task.h"

#include <algorithm>

#include "platform/sequences.h"

namespace pinewood {
namespace {

// Row order decides the offer within a level. With acts 1 and 2 of level 2 done, the search stops
// at act 3, for 180 coins, paid under act 2.
constexpr NextTask kTasks[]{
    {1, 1, "Pack the bag", 100, 2},           {1, 2, "Dress up Mirel", 100, 1},
    {2, 2, "Collect the pebbles", 180, 1},    {2, 3, "Clean the grass", 180, 2},
    {2, 4, "Collect the dry leaves", 180, 3}, {3, 1, "Set up tent", 100, 2},
    {3, 2, "Make food arrangement", 100, 1},  {4, 2, "Put kids to sleep", 280, 1},
    {5, 2, "Collect the wood", 200, 1},       {6, 2, "Fix star’s broken pieces", 100, 1},
    {6, 3, "Find an apple", 160, 2},          {7, 2, "Light the campfire", 280, 1},
    {7, 3, "Roast fishes", 280, 2},           {8, 2, "Peep into solar system", 80, 1},
};

}  // namespace

const NextTask* nextTaskOf(int level, const LevelFlags& flags) {
    const auto* found = seq::findIf(
        kTasks, [&](const NextTask& task) { return task.level == level && !flags.act[task.act]; });
    return found == std::end(kTasks) ? nullptr : found;
}

}  // namespace pinewood
