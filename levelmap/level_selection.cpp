/*
 * Runs the map on which the player picks a level. init fills in the counts, the stars and the
 * current level, then either pans the map to its right end and back or points the hand at a level
 * straight away. Until that is over, busy keeps presses and drags out. A press notes the name of
 * the clip it hit, a slide forgets it, and the release acts on what is left.
 */
#include "levelmap/level_selection.h"

#include <utility>

#include "levelmap/selection_screen.h"

namespace pinewood {
namespace {

using S = SoundController_SelectionScreen;

constexpr double kTourLegSeconds = 5;
constexpr double kGlideSeconds = 0.55;
/// A finger that slides no further than this has tapped what it came down on.
constexpr float kMostWobble = 36;
constexpr char kFirstLevelOnTheRight = '6';

/// The label of a level's star fill, by its acts and then by its stars.
constexpr Numbered<Numbered<const char*, kMostActs>, kMostActs> kStarFills{{{
    {},
    {},
    {{nullptr, "star3", "star6"}},
    {{nullptr, "star2", "star4", "star6"}},
    {{nullptr, "star1", "star3", "star5", "star6"}},
}}};

std::string boxOf(int level) {
    return "step" + std::to_string(level);
}

}  // namespace

LevelSelection_SelectionScreen::LevelSelection_SelectionScreen(SelectionScreen& module)
    : Clip(module.stage(), "map/LevelSelection_SelectionScreen"), module_(module) {}

void LevelSelection_SelectionScreen::init() {
    listen(Pointer::Down, [this](const PointerEvent& event) {
        pressed_ = busy ? "" : event.target.name;
        pressedAt_ = event.at;
    });
    listen(Pointer::Move, [this](const PointerEvent& event) { onMove(event); });
    listen(Pointer::Up, [this](const PointerEvent& event) { onUp(event); });

    (*this)["Coins.txtCoin"].setText(std::to_string(module_.progress().coinsCnt));
    (*this)["Stars.starText"].setText(std::to_string(module_.progress().starsCnt));
    module_.soundController.playSound(S::SOUND_JUNGLE);
    setCurrentLevel();
    setStepStar();
    showLevelStat();
}

void LevelSelection_SelectionScreen::setCurrentLevel() {
    Progress& record = module_.progress();
    // Counting down makes the lowest level win: with levelInfo 0 for levels 2 and 5, this loop
    // ends on 2.
    for (int level = kLevelCount; level >= 1; --level) {
        if (record.levelInfo[level] == 0) record.currentLevel = level;
    }
    for (const int level : {kLevelCount - 1, kLevelCount}) {
        if (record.levelInfo[level] > 0) record.currentLevel = level + 1;
    }
}

void LevelSelection_SelectionScreen::setStepStar() {
    for (int level = 1; level <= kLevelCount; ++level) {
        Clip& fill = country()[boxOf(level)]["starFilling"];
        // Three acts with two stars give "star4", and a full set gives "star6" for two, three or
        // four acts. No stars give null, which hides the fill.
        const char* label = kStarFills[actCount(level)][module_.progress().starInfo[level]];
        fill.visible = label != nullptr;
        if (label) fill.gotoAndStop(label);
    }
}

void LevelSelection_SelectionScreen::showLevelStat() {
    Progress& record = module_.progress();
    // The search starts at element 1 because levels count from 1. The flag is set as the popup
    // opens, so later visits skip it.
    if (!record.isExplored &&
        std::all_of(record.levels.begin() + 1, record.levels.end(), std::mem_fn(&LevelFlags::isPlayed))) {
        record.isExplored = true;
        (*this)["exploreMC"].gotoAndStop("open");
    }
    if (record.showClickArrow) return showScreenPan();
    showHand();
    busy = false;
}

void LevelSelection_SelectionScreen::showScreenPan() {
    showHeadUp(false);
    const auto glide = [this](float to, std::function<void()> done) {
        stage().tweens.start(
            country(), {.x = to, .seconds = kTourLegSeconds, .ease = Ease::InOut, .done = std::move(done)});
    };
    // The second leg starts when the first is done, after this function has returned, so the
    // callback keeps its own copy of glide.
    glide(MapPan::kRightEnd, [this, glide] { glide(0, [this] { Pan2Done(); }); });
}

void LevelSelection_SelectionScreen::Pan2Done() {
    showHeadUp(true);
    showHand();
    // Cleared after both legs, so a tour that is cut short does not count as shown.
    module_.progress().showClickArrow = false;
    module_.host().updateSharedObject();
    busy = false;
}

void LevelSelection_SelectionScreen::showHeadUp(bool shown) {
    for (const char* item : {"Coins", "Stars", "BtnSelection", "swipeHint"}) (*this)[item].visible = shown;
}

void LevelSelection_SelectionScreen::showHand() {
    HandList& levels = module_.progress().handArray;
    if (levels.empty()) return;
    const auto entry = levels.begin() + static_cast<std::ptrdiff_t>(stage().random.index(levels.size()));
    // The entry's last character is compared as a digit: '7' puts the map at -600 at once, '3'
    // leaves it alone. pan_ and the clip are set together because the next drag steps on from
    // pan_.x.
    if (entry->back() >= kFirstLevelOnTheRight) country().x = static_cast<float>(pan_.x = MapPan::kRightEnd);
    country()["clickArrow"].gotoAndStop(*entry);
    (*this)["swipeHint"].gotoAndStop(pan_.x == 0 ? "left" : "right");
    // The two hints take turns, one hand at a time, and so begin together.
    for (Clip* hint : {&country()["clickArrow.turn"], &(*this)["swipeHint.turn"]}) hint->gotoAndPlay(1);
    // Each suggestion is used once. When the list has run out, resetAll in SelectionScreen notes
    // it and the next visit's Main asks for a new one.
    levels.erase(entry);
}

void LevelSelection_SelectionScreen::onMove(const PointerEvent& event) {
    forgetPressIfSlid(event.at);
    // follow stands last because it changes the pan; the tests before it must be able to stop
    // that.
    if (busy || isExploring() || !event.held || !pan_.follow(event.at)) return;
    (*this)["swipeHint"].hide();
    // The glide aims at pan_.x, not at a step from where the clip is now, so two quick steps from
    // 0 end at -200 even if the first glide is unfinished.
    stage().tweens.start(country(), {.x = static_cast<float>(pan_.x), .seconds = kGlideSeconds});
}

void LevelSelection_SelectionScreen::onUp(const PointerEvent& event) {
    forgetPressIfSlid(event.at);
    onClick(std::exchange(pressed_, ""));
}

void LevelSelection_SelectionScreen::forgetPressIfSlid(Point pointer) {
    const Point slid = pointer - pressedAt_;
    // A slide of 20 across and 30 down is about 36.06 long and just loses the tap.
    if (std::hypot(slid.x, slid.y) > kMostWobble) pressed_.clear();
}

void LevelSelection_SelectionScreen::onClick(const std::string& tapped) {
    if (tapped == "BtnSelection") {
        module_.host().createWelcome();
        return playClick();
    }
    if (tapped == "btnExploreOK") {
        removeExplorePatch();
        return playClick();
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        if (tapped != boxOf(level) + "Icon") continue;
        // The level must be set first: createTutorial reads it to choose the part to call.
        module_.progress().currentLevel = level;
        module_.host().updateSharedObject();
        module_.createTutorial();
        return playClick();
    }
}

void LevelSelection_SelectionScreen::playClick() {
    module_.soundController.playSound(S::SOUND_SELECTION);
}

void LevelSelection_SelectionScreen::removeExplorePatch() {
    module_.host().updateSharedObject();
    (*this)["exploreMC"].gotoAndStop("closed");
}

}  // namespace pinewood
