#pragma once

// What every level must stand. A level's tests instantiate this suite with the level's own figures:
//
//     INSTANTIATE_TEST_SUITE_P(Level1, EveryLevel, testing::Values(LevelFacts{.level = 1, ...}));

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/test_game.h"

namespace pinewood {

struct LevelFacts {
    int level = 0;
    int fewestActions = 0;  ///< Rewarded in one play from the start.
    int mostActions = 0;    ///< 0: no more than the fewest.
    int prices = 0;         ///< All the level's cards together.
    /// The sounds that the story wants to sound together with other speech, such as a chorus.
    std::set<std::string> mayOverlap{};
    /// The sounds that the story wants to cut short, such as laughter that is ended.
    std::set<std::string> mayBeCut{};
    /// The targets that fixed places force to be too small or to overlap: "name" for its size, "name+other"
    /// for an overlap, in the order of the names. Each must still be so in some walk.
    std::set<std::string> cramped{};
    /// The labels of the hint hand that may reach past the stage's edge: the tap's ripple near an edge, which
    /// the stage may cut.
    std::set<std::string> handMayLeaveTheStage{};
    /// The labels of drawn hint hands that lie over a close-up, which hides the faces of the scene below it.
    std::set<std::string> handOverAHiddenScene{};
    /// What stays in the hand when it is put down in a wrong place, such as a carried friend; anything else
    /// flies back. By the carrier's label, after the carrier's name and a dot if it is not `dragObj`.
    std::set<std::string> keptOnAMiss{};
    /// Where the walker puts things down that lies inside the place of another thing, so that it is no wrong
    /// place for it.
    std::set<std::string> withinOtherPlaces{};
    /// What is rubbed over its place rather than put down, by the carrier's label: the way to any other place
    /// that crosses it rubs too, so it is not tried in a wrong place.
    std::set<std::string> rubbed{};
};

class EveryLevel : public testing::TestWithParam<LevelFacts> {};

inline void PrintTo(const LevelFacts& facts, std::ostream* out) {
    *out << "level" << facts.level;
}

/// Plays until the bubble opens for that request, and tells how many frames later the clip takes that mood.
int framesToMood(TestGame& game, int level, const std::string& request, const std::string& bubble,
                 const std::string& clip, const std::string& mood);

/// How many seeds a check tries: `usual`, times the environment's PINEWOOD_ROUNDS for a longer hunt.
std::uint32_t seedsToTry(std::uint32_t usual);

/// Enough coins for every card of a level, however often it is played.
constexpr int kPlentyOfCoins = 5000;

/// Plays the level to its end in up to `bouts` turns of the walker and a monkey that sends up to
/// `mostMonkeyEvents` events between them, and then with the walker alone.
void finishWithMonkey(TestGame& game, int level, std::uint32_t seed, int bouts, int mostMonkeyEvents);

}  // namespace pinewood
