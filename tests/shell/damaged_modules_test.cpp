/*
 * Runs the game on scratch copies of its module files, damages them, and checks that a bad module
 * leads back to the menu with a report. The fixture fills the scratch folder; a nested game takes
 * its modules from there and keeps its saved progress in a directory of its own. The first test
 * damages a file before the load and mends it afterwards, while the second cuts files short once
 * they are loaded.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "stage/package_format.h"
#include "tests/support/test_game.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

/// The game's modules and content, copied so that a test may damage them.
struct DamagedModules : testing::Test, ScratchDirectory {
    DamagedModules() {
        for (const char* module : {"VAVClass", "SelectionScreen", "Bramblet", "Zazezuz4"}) {
            for (const char* kind : {".pack", ".so", ".so.sha256"}) {
                const fs::path file = executableDirectory() / (std::string(module) + kind);
                // A kind that a module lacks is skipped, since copy_file throws when its source
                // does not exist.
                if (exists(file)) copy_file(file, directory / file.filename());
            }
        }
    }

    /// A game on a fresh store, whose Play loads the module of level 1.
    struct Game : TestStore, Player {
        // TestStore precedes Player among the bases, so the store's directory exists when Player's
        // constructor takes it.
        explicit Game(const fs::path& modules) : Player(directory, 1, modules) {
            tick(2 * static_cast<int>(kFramesPerSecond));
            tap(*pointOn(*target("start2")->clip));
        }

        void pressPlay() {
            tick(static_cast<int>(kFramesPerSecond));
            tap(*pointOn(*target("BtnPlay")->clip));
        }
        std::string debugText() { return stage().root().children().front()->find("gtext")->text(); }
    };

    std::string bytesOf(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// Writes over the file in place, as a copy over an installed game does.
    void overwrite(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a game opens it.
        std::ofstream(directory / name, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(DamagedModules, DamageAnywhereEndsInLoadFailedAndTheMenu) {
    std::vector<std::pair<std::string, std::string>> damaged;  // File and bytes.
    // Flips anywhere in the library: in its code, its tables, or parts that the system's loader never reads.
    constexpr std::size_t kFlips = 16;
    for (const auto& [name, from] : {std::pair{"Bramblet.pack", kPackageHeaderSize}, {"Bramblet.so", 0}}) {
        const std::string whole = bytesOf(name);
        for (std::size_t flip = 0; flip < kFlips; ++flip) {
            std::string bytes = whole;
            // Spreads the flips from the first byte allowed to the last. With 1000 bytes and from
            // = 0 they hit 0, 66, 133 and so on up to 999.
            bytes[from + (bytes.size() - from - 1) * flip / (kFlips - 1)] ^= 0x10;
            damaged.emplace_back(name, std::move(bytes));
        }
    }
    for (const std::string name : {"Bramblet.pack", "Bramblet.so"}) {
        const std::string whole = bytesOf(name);
        for (const std::size_t kept : {std::size_t{12}, whole.size() / 2, whole.size() - 1})
            damaged.emplace_back(name, whole.substr(0, kept));
    }

    for (const auto& [name, bytes] : damaged) {
        const std::string whole = bytesOf(name);
        overwrite(name, bytes);
        Game game(directory);
        game.pressPlay();
        const std::string what = name + " of " + std::to_string(bytes.size()) + " bytes";
        EXPECT_EQ(game.game.shellState(), "menu") << what;
        EXPECT_EQ(game.debugText(), "load failed") << what;
        EXPECT_THAT(game.headless.device.reports, testing::Contains(testing::HasSubstr("Cannot load")))
            << what;

        // The same game tries again on the mended file, so a failed load must not be remembered.
        overwrite(name, whole);
        game.pressPlay();
        EXPECT_EQ(game.game.shellState(), "part1") << what;
    }
}

TEST_F(DamagedModules, FilesCutShortInPlaceWhileTheGameRunsChangeNothing) {
    Game game(directory);
    game.pressPlay();
    ASSERT_EQ(game.game.shellState(), "part1");
    // The level is already running here. On Linux, reading a mapped file beyond its new end kills
    // the process, so the walk could not finish if the game still read these files that way.
    for (const char* name : {"VAVClass.pack", "Bramblet.pack", "Bramblet.so"})
        resize_file(directory / name, 100);
    EXPECT_TRUE(Walk(game, 1).run());
    EXPECT_EQ(game.timesFinished(1), 1);
}

}  // namespace
}  // namespace pinewood
