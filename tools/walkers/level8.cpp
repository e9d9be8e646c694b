#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

/// What each gesture of the hint hand shows, to tap or to put something down on.
const std::map<std::string, std::string> kShownBy{
    {"h_baby3", "chair2.baby2"},
    {"drop_kids", "hitKids"},
    {"l_Dguitar", "guitar"},
    {"drop_guitar", "liam5"},
    {"jc_Ddrum", "drum"},
    {"drop_drum", "jack4"},
    {"h_liam1", "liam5"},
    {"h_baby4", "baby5"},
    {"drop_kids1", "hitKids1"},
    {"t_Dtelescope1", "telescope1"},
    {"drop_telescope1", "hitTelescope1"},
    {"j_jas1", "chair3.jas2"},
    {"l_liam1", "chair1.liam2"},
    {"jc_jack1", "chair4.jack2"},
    {"h_baby1", "chair2.baby2"},
    {"drop_telescope", "hitTelescope"},
    {"j_Dtelescope", "telescope.hit"},
    {"l_Dtelescope", "telescope.hit"},
    {"jc_Dtelescope", "telescope.hit"},
    {"h_Dtelescope", "telescope.hit"},
    {"l_Dtelescope1", "telescope.hit"},
    {"j_jas2", "jas3"},
    {"drop_jas2", "hitJas2"},
    {"jc_jack2", "jack3"},
    {"drop_jack2", "hitJack2"},
    {"h_baby2", "baby4"},
    {"drop_baby2", "hitBaby2"},
};

constexpr Point kBareGrass{20, 470};

/// One swipe across the view, always the same way and with a finger or a mouse, as is this child's taste.
void swipe(Walk& walk) {
    constexpr int kFrames = 8;
    constexpr Point kMiddle{400, 260};
    constexpr Point kPerFrame{36, 2};
    const int taste = walk.taste(4);
    std::vector<Point> points;
    for (int i = -kFrames / 2; i <= kFrames / 2; ++i)
        points.push_back(kMiddle + kPerFrame * static_cast<float>(taste % 2 == 0 ? i : -i));
    walk.stroke(points, /*pressed=*/taste < 2, "sky");
}

}  // namespace

void walkLevel8(Walk& walk) {
    if (walk.labelOf("telescope_zoom") == "stop1") {
        if (walk.labelOf("telescope_zoom.text1") == "blank") swipe(walk);
        return;
    }
    const std::string gesture = walk.labelOf("hand");
    const auto shown = kShownBy.find(gesture);
    if (shown == kShownBy.end()) return;
    if (gesture.starts_with("drop_")) {
        walk.dropOn(shown->second);
    } else if (walk.holding()) {
        walk.tapAt(kBareGrass, "grass");
    } else if (walk.hasWatched("hand")) {
        walk.tap(shown->second);
    }
}

}  // namespace pinewood
