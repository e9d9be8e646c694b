// Each level played by its walker from the same store and seed, against a stored recording of that play and
// the store that it left. Any change of what is heard, when, of what the level asks for or of what is saved
// shows.
//
// When a change is meant, record them again with `./run golden` (or PINEWOOD_GOLDEN=record) and read the
// diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/test_game.h"
#include "tools/drive/driver.h"

namespace pinewood {
namespace {

using nlohmann::json;

constexpr std::array<std::uint32_t, 2> kSeeds{1, 2};
constexpr double kMilliseconds = 1000;

bool recording() {
    const char* golden = std::getenv("PINEWOOD_GOLDEN");
    return golden && std::string_view(golden) == "record";
}

std::filesystem::path goldenFile(int level, std::uint32_t seed, std::string_view kind) {
    return std::filesystem::path(GOLDEN_DIRECTORY) /
           ("level" + std::to_string(level) + "-seed" + std::to_string(seed) + "." + std::string(kind));
}

/// One line for each sound, one for each move of the walk with the driver's `state` before it, and one for
/// the keys that the store has changed since the move before.
class Recorder {
public:
    explicit Recorder(TestGame& game) : game_(game), driver_(game, {}), stored_(game.stored()) {}

    void move(const std::string& aim) {
        takeHeard();
        takeSaved();
        lines_.push_back(json{{"move", aim}, {"state", driver_.state()}}.dump());
    }
    std::vector<std::string> finish() {
        takeHeard();
        takeSaved();
        lines_.push_back(json{{"end", driver_.state()}}.dump());
        return lines_;
    }

private:
    void takeSaved() {
        const json now = game_.stored();
        json changed = json::object();
        for (const auto& [key, value] : now.items()) {
            if (!stored_.contains(key) || stored_[key] != value) changed[key] = value;
        }
        if (!changed.empty()) lines_.push_back(json{{"saved", changed}}.dump());
        stored_ = now;
    }

    void takeHeard() {
        for (const Heard& sound : game_.headless.sound.takeHeard()) {
            json line{{"frame", sound.frame}, {"heard", sound.id}};
            if (sound.played) line["cutAfter"] = std::lround(*sound.played * kMilliseconds);
            lines_.push_back(line.dump());
        }
    }

    TestGame& game_;
    Driver driver_;
    json stored_;
    std::vector<std::string> lines_;
};

/// The record with one key a line, so that a difference names its key.
std::vector<std::string> keyLines(const json& record) {
    std::vector<std::string> lines{"{"};
    for (const auto& [key, value] : record.items()) {
        lines.push_back(json(key).dump() + ": " + value.dump() + ",");
    }
    if (lines.size() > 1) lines.back().pop_back();
    lines.emplace_back("}");
    return lines;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
}

/// Records `lines` as the golden file, or tells where they first differ from it.
void compare(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    if (recording()) return writeLines(file, lines);
    const std::vector<std::string> golden = readLines(file);
    ASSERT_FALSE(golden.empty()) << file << " is missing; record it with ./run golden";
    const auto [mine, theirs] = std::mismatch(lines.begin(), lines.end(), golden.begin(), golden.end());
    if (mine == lines.end() && theirs == golden.end()) return;
    std::ostringstream difference;
    difference << file.filename().string() << " differs at line " << (mine - lines.begin()) + 1
               << "\n  stored: " << (theirs == golden.end() ? "(its end)" : *theirs)
               << "\n  now:    " << (mine == lines.end() ? "(its end)" : *mine)
               << "\nIf the change is meant, record again with ./run golden (or PINEWOOD_GOLDEN=record) and "
                  "look at the diff.";
    ADD_FAILURE() << difference.str();
}

class Golden : public testing::TestWithParam<int> {};

TEST_P(Golden, TheWalkAndTheStoreAreAsRecorded) {
    const int level = GetParam();
    for (const std::uint32_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame game(seed);
        Recorder recorder(game);
        Walk(game, level, {.beforeMove = [&](const std::string& aim) { recorder.move(aim); }}).run();
        compare(goldenFile(level, seed, "walk.jsonl"), recorder.finish());
        compare(goldenFile(level, seed, "store.json"), keyLines(game.stored()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Golden, testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace pinewood
