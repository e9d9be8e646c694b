#pragma once

#include <nlohmann/json.hpp>

#include "tools/player/player.h"

namespace pinewood {

/// Answers the commands of pinewood-drive.
class Driver {
public:
    /// With a `shots` directory, a walk saves a picture there before each of its moves, and adds what a tap
    /// could reach then to the file targets.txt there. A walk's child lets `dawdle` frames pass before each
    /// move.
    Driver(Player& player, std::filesystem::path shots, int dawdle = 0)
        : player_(player), shots_(std::move(shots)), dawdle_(dawdle) {}

    /// The answer has the key "error" if the command is bad, a walk got stuck or content was missing.
    nlohmann::json answer(const std::string& line);
    /// What the command `state` tells: where the game stands and what the level asks for.
    nlohmann::json state();

private:
    nlohmann::json run(const std::string& line);
    nlohmann::json targets();
    nlohmann::json heard();
    nlohmann::json walk(const std::string& level);
    void saveWalkShot(const std::string& aim);

    Player& player_;
    std::filesystem::path shots_;
    int dawdle_;
    int shotCount_ = 0;
};

}  // namespace pinewood
