#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pinewood {

constexpr int kLevelCount = 8;
constexpr int kMostActs = 4;

/// How many acts a level, 1 to 8, has.
constexpr int actCount(int level) {
    constexpr std::array<int, kLevelCount + 1> kActs{0, 2, 4, 2, 2, 2, 3, 3, 2};
    return kActs.at(static_cast<std::size_t>(level));
}

/// A list that is counted from 1, as levels and acts are. Entry 0 is there but means nothing.
template <typename T, int Last>
struct Numbered : std::array<T, Last + 1> {
    T& operator[](int number) { return this->at(static_cast<std::size_t>(number)); }
    const T& operator[](int number) const { return this->at(static_cast<std::size_t>(number)); }
};

struct LevelFlags {
    Numbered<bool, kMostActs> act{};     ///< The act is done.
    Numbered<bool, kMostActs> redeem{};  ///< The card that followed the act has been paid.
    bool isPlayed = false;               ///< The level has been completed at least once.

    int actsDone() const { return act[1] + act[2] + act[3] + act[4]; }
    void clearActs() { act = redeem = {}; }
};

/// The levels at which the map's hand may still point: "level1" to "level8".
using HandList = std::vector<std::string>;

/// The player's progress: all that outlasts a run.
struct Progress {
    Numbered<int, kLevelCount> levelInfo{};  ///< Best score.
    Numbered<int, kLevelCount> starInfo{};   ///< Best stars.
    Numbered<LevelFlags, kLevelCount> levels{};
    std::optional<std::string> levelAvail;
    int currentLevel = 0;  ///< 9 to 11 are the close-ups.
    int coinsCnt = 0;
    int starsCnt = 0;

    std::string bag1Label;  ///< Who lies in the sleeping bag: "baby", "jas" or nobody.
    std::string bag2Label;
    std::string tentPattern = "tent_Pattern0";
    int level6HintCnt = 3;

    HandList handArray;
    bool isPart1 = true;  ///< Once all is played: the hand offers levels 1 to 5, not 6 to 8.

    bool showPopupScreen = false;  ///< The first-run bonus is still to be collected.
    bool showClickArrow = false;   ///< The map's tour is still to come.
    bool isExplored = false;       ///< The map has said that all levels are explored.
    int popupCount = 0;
    bool isPopup = false;

    LevelFlags& currentFlags() { return levels[currentLevel]; }
};

}  // namespace pinewood
