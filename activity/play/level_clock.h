#pragma once

#include <string>

namespace pinewood {

/// The clock of the head-up display, on which the time bonus rests.
struct LevelClock {
    static constexpr int kFramesPerClockSecond = 25;

    int levelTime = 0;  ///< Whole clock seconds.
    int tempTime = 0;   ///< Frames into the current one.
    bool canTimeRun = true;

    /// True when a second is full.
    bool tick() {
        if (!canTimeRun || ++tempTime < kFramesPerClockSecond) return false;
        tempTime = 0;
        ++levelTime;
        return true;
    }
};

/// 75 reads "01:15".
inline std::string getGameTime(int seconds, const std::string& colon = ":") {
    const auto twoDigits = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    return twoDigits(seconds / 60) + colon + twoDigits(seconds % 60);
}

/// What a level's time adds to its score: so much a second, but if that exceeds the score, the score less
/// 100.
inline int timeBonus(int levelTime, int perSecond, int gameScore) {
    constexpr int kShortOfScore = 100;
    const int bonus = levelTime * perSecond;
    return bonus > gameScore ? gameScore - kShortOfScore : bonus;
}

}  // namespace pinewood
