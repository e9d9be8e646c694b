#pragma once

#include <nlohmann/json.hpp>

#include "tools/player/scratch_directory.h"
#include "tools/walkers/walk.h"

namespace pinewood {

/// A store of its own, which is thrown away afterwards.
class TestStore : public ScratchDirectory {
public:
    /// A fresh device.
    TestStore() = default;
    /// A player who has had the bonus and the tour and owns 1000 coins, but for the keys in `changes`.
    explicit TestStore(const nlohmann::json& changes);

    static constexpr int kCoins = 1000;

    /// The record on disk.
    nlohmann::json stored() const;
};

/// The headless game on a store of its own. The test fails if content was missing.
class TestGame : public TestStore, public Player {
public:
    struct FirstRun {};

    explicit TestGame(FirstRun, std::uint32_t seed = 1) : Player(directory, seed) {}
    /// The modules are read from `modules`.
    explicit TestGame(std::uint32_t seed = 1, const nlohmann::json& changes = nlohmann::json::object(),
                      const std::filesystem::path& modules = executableDirectory())
        : TestStore(changes), Player(directory, seed, modules) {}
    ~TestGame();

    /// Goes to the level and starts it; no frame of it has run yet.
    void enter(int levelNumber);
    /// Lets the walker play until `reached` holds, which is asked after every frame. Throws if it never does.
    void walkUntil(int levelNumber, const std::function<bool()>& reached);
    /// Lets frames pass until `reached` holds, and tells how many. Throws if it never does.
    int tickUntil(const std::function<bool()>& reached, int mostFrames = 2000);

    /// Taps the reachable target of that name. Throws if there is none.
    void tapOn(std::string_view name);
    /// Taps the middle of the box of the scene's clip.
    void dropOn(std::string_view path) { tap(scene()[path].bounds().centre()); }
    /// The step. Throws if no level is being played.
    PlayStep& scene();
    /// The identifiers of the sounds started since the last call.
    std::vector<std::string> heardIds();
};

/// The picture of the stage after its last ground over all of it, which hides all drawn before it, as
/// behind what covers a level.
DrawList inSight(Stage& stage, float fraction);
/// Where the picture of the stage shows a pointing hand, in stage units.
std::vector<Rect> pointingHandBoxes(Stage& stage);
/// Whether the box of the picture of a pointing hand, turned as it is drawn, holds that point of the stage.
bool pointingHandCovers(Stage& stage, Point at);
/// How many pointing hands the picture of the stage shows.
std::size_t pointingHands(Stage& stage);

}  // namespace pinewood
