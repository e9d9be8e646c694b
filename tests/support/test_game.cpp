#include "tests/support/test_game.h"

#include <gmock/gmock.h>

#include <fstream>

namespace pinewood {
namespace {

constexpr const char* kRecordFile = "20176.json";

struct Reached {};

}  // namespace

TestStore::TestStore(const nlohmann::json& changes) {
    nlohmann::json record{{"levelArray", std::array<int, kLevelCount + 1>{}},
                          {"popupScreen", false},
                          {"isClickArrow", false},
                          {"coins", kCoins}};
    record.update(changes);
    std::ofstream(directory / kRecordFile) << record;
}

std::vector<Rect> pointingHandBoxes(Stage& stage) {
    const Drawing* hand = stage.library.drawing("shared/pointing_hand");
    if (!hand) throw std::runtime_error("the content has no pointing hand");
    std::vector<Rect> boxes;
    for (const DrawCommand& command : stage.draw(0)) {
        if (command.kind == DrawCommand::Kind::Picture && command.picture == &hand->picture &&
            command.alpha > 0)
            boxes.push_back(command.transform(hand->picture.box));
    }
    return boxes;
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
