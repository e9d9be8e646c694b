#include "levels/levels2to4/level2/sweeping.h"

#include <cmath>

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kPiles = 3;
constexpr int kMovesPerStroke = 5;
/// Of Liam's bubble, by his place: where its tail meets his head. At the last patch he stands below the
/// sacks, and his bubble comes down with him.
constexpr std::array<Point, kPiles + 1> kBubblePlaces{{{266, 157}, {207, 199}, {438, 325}, {654, 287}}};

/// Liam's clips, spots and markers are numbered from his own place, which is 1.
std::string atPlace(const char* stem, int place) {
    return stem + std::to_string(place + 1);
}

}  // namespace

bool Sweeping::isAtWork() {
    return !liamIsHome() && !pile(place_).isAt("stop2");
}

std::vector<Clip*> Sweeping::heaps() {
    std::vector<Clip*> ready;
    for (int number = 1; number <= kPiles; ++number) {
        if (pile(number).visible && pile(number).isAt("stop2")) ready.push_back(&pile(number));
    }
    return ready;
}

bool Sweeping::pickLiam(Clip& tapped) {
    if (&tapped != &step_.cast[Who::Liam] || isAtWork() || (liamIsHome() && cleanHit1.empty())) return false;
    step_.cast.bubble(Who::Liam).cancel();
    step_.requests.hold("broom", &tapped, "Dliam");
    step_.nextAction = cleanHit1.empty() ? "l_liam1" : "l_liam";
    step_.hand.show(cleanHit1.empty() ? "drop_liam1" : "drop_cleanArea");
    for (int place = 1; place <= kPiles && !cleanHit1.empty(); ++place) {
        // One hand, at the pile that is nearest in the order of the story.
        step_["hand"][atPlace("clean", place)].visible = place == cleanHit1.front();
    }
    return true;
}

bool Sweeping::dropLiam() {
    if (cleanHit1.empty()) {
        if (!step_.pointerOn(step_["hitLiam1"])) return false;
        placeLiam(0);
        step_.cast.pose(Who::Liam, "normal");
        step_["broom"].show();
        step_["broom"].setInput(Input::None);
        return true;
    }
    const auto spot = seq::findIf(
        cleanHit1, [this](int place) { return step_.pointerOn(step_[atPlace("hitClean", place)]); });
    if (spot == cleanHit1.end()) return false;
    placeLiam(*spot);
    cleanHit1.erase(spot);
    step_.cast.pose(Who::Liam, "normal_broom");
    step_["arr" + std::to_string(place_)].show();
    return true;
}

void Sweeping::placeLiam(int place) {
    place_ = place;
    step_.accept(Who::Liam);
    step_.nextAction.clear();
    step_.cast.setLive(Who::Liam, atPlace("liam", place));
    step_.cast[Who::Liam].show();
    step_.cast.bubble(Who::Liam).setHintPosition(kBubblePlaces.at(static_cast<std::size_t>(place)));
}

bool Sweeping::rub() {
    if (!isAtWork() || !step_.pointerOn(pile(place_)) || pile(place_).isPlaying() ||
        ++moveCnt < kMovesPerStroke)
        return false;
    step_.updateScoreBar();
    step_["arr" + std::to_string(place_)].hide();
    pile(place_).gotoAndPlay(pile(place_).currentFrame() + 1);
    step_.cast.pose(Who::Liam, "broom");
    return true;
}

void Sweeping::leavesCleaned() {
    moveCnt = 0;
    step_.cast.pose(Who::Liam, "normal_broom");
    step_["arr" + std::to_string(place_)].visible = isAtWork();
}

}  // namespace pinewood
