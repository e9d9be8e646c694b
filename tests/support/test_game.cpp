/*
 * Steers the headless game for tests: a walker plays it until a wanted state holds, after which a
 * test ticks frames, taps targets by name and looks at what the stage draws. The hand queries
 * share one path: draw the stage, drop what the last full ground hides, then keep the visible
 * commands that use the hand's picture. A state or target that is not reached throws, so a test
 * stops there instead of checking the wrong scene.
 */
#include "tests/support/test_game.h"

#include <gmock/gmock.h>

#include <fstream>

namespace pinewood {
namespace {

constexpr const char* kRecordFile = "20176.json";

// Thrown from the frame hook to leave a walk midway. It does not derive from std::exception, so a
// handler for that type lets it through.
struct Reached {};

/// Where the picture of the stage shows a pointing hand: the placement of each.
std::vector<Transform> pointingHandPlacements(Stage& stage, Rect& picture) {
    const Drawing* hand = stage.library.drawing("shared/pointing_hand");
    if (!hand) throw std::runtime_error("the content has no pointing hand");
    picture = hand->picture.box;
    std::vector<Transform> placements;
    for (const DrawCommand& command : inSight(stage, 0)) {
        if (command.kind == DrawCommand::Kind::Picture && command.picture == &hand->picture &&
            command.alpha > 0)
            placements.push_back(command.transform);
    }
    return placements;
}

}  // namespace

DrawList inSight(Stage& stage, float fraction) {
    DrawList list = stage.draw(fraction);
    const auto isGround = [](const DrawCommand& command) {
        return command.kind == DrawCommand::Kind::Fill && command.colour.a == 255 && command.alpha == 1 &&
               command.transform(command.box).intersected(kStageRect) == kStageRect;
    };
    const auto ground = std::find_if(list.rbegin(), list.rend(), isGround);
    // base() points one past the ground found from the back, so the ground goes too: with grounds
    // at 2 and 5 of 8 commands, 0 to 5 are erased and 6 and 7 stay.
    if (ground != list.rend()) list.erase(list.begin(), ground.base());
    return list;
}

TestStore::TestStore(const nlohmann::json& changes) {
    nlohmann::json record{{"levelArray", std::array<int, kLevelCount + 1>{}},
                          {"popupScreen", false},
                          {"isClickArrow", false},
                          {"coins", kCoins}};
    // Replaces whole top-level keys: a given "levelArray" takes the place of the full array and is
    // not merged into it.
    record.update(changes);
    std::ofstream(directory / kRecordFile) << record;
}

std::vector<Rect> pointingHandBoxes(Stage& stage) {
    Rect picture;
    std::vector<Rect> boxes;
    for (const Transform& placed : pointingHandPlacements(stage, picture)) boxes.push_back(placed(picture));
    return boxes;
}

bool pointingHandCovers(Stage& stage, Point at) {
    Rect picture;
    const std::vector<Transform> placements = pointingHandPlacements(stage, picture);
    // Taking the point back into the picture's own coordinates tests a turned hand by its turned
    // box, not by the larger upright box around it.
    return std::any_of(placements.begin(), placements.end(),
                       [&](const Transform& placed) { return picture.contains(placed.inverse()(at)); });
}

std::size_t pointingHands(Stage& stage) {
    return pointingHandBoxes(stage).size();
}

nlohmann::json TestStore::stored() const {
    return nlohmann::json::parse(std::ifstream(directory / kRecordFile));
}

TestGame::~TestGame() {
    EXPECT_THAT(stage().takeMissing(), testing::IsEmpty()) << "content is missing";
}

void TestGame::enter(int levelNumber) {
    walkUntil(levelNumber, [&] { return moduleState() == "play" && level() == levelNumber; });
    tapOn("btnStart");
}

void TestGame::walkUntil(int levelNumber, const std::function<bool()>& reached) {
    // The hook asks only after a frame, so a state that already holds must be caught before the
    // walk moves on.
    if (reached()) return;
    const auto former = std::exchange(afterFrame, [&] {
        if (reached()) throw Reached{};
    });
    bool found = false;
    try {
        Walk(*this, levelNumber).run();
    } catch (const Reached&) {
        found = true;
    }
    afterFrame = former;
    if (!found) throw std::runtime_error("the level ended before the awaited moment");
}

int TestGame::tickUntil(const std::function<bool()>& reached, int mostFrames) {
    // Asks before it ticks, so a state that already holds gives 0; with mostFrames 2 it asks after
    // 0, 1 and 2 frames.
    for (int frames = 0; frames <= mostFrames; ++frames, tick()) {
        if (reached()) return frames;
    }
    throw std::runtime_error("the awaited moment did not come");
}

void TestGame::tapOn(std::string_view name) {
    const auto found = target(name);
    if (!found) throw std::runtime_error("no tap reaches " + std::string(name));
    tap(found->at);
}

PlayStep& TestGame::scene() {
    if (!step()) throw std::runtime_error("no level is being played");
    return *step();
}

std::vector<std::string> TestGame::heardIds() {
    std::vector<std::string> ids;
    for (const auto& sound : headless.sound.takeHeard()) ids.push_back(sound.id);
    return ids;
}

}  // namespace pinewood
