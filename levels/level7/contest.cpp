// Act 1: poles for all, a spot for each, Mirel's five fish, and the count.

#include "levels/level7/step8_camping.h"
#include "stage/stage.h"

namespace pinewood::level7 {
namespace {

/// Where a child's basket stands, from its feet.
constexpr Point kBasketAtSpot{-46, -14};
constexpr Point kBasketAtCamp{0, 30};

}  // namespace

void Step8_Camping::listenToContest() {
    on("TeachrSaidHwAbtRoastFish", [this] { cheer("hurray"); });
    on("hurrayDone", [this] {
        poseAll("normal");
        deal(&Step8_Camping::askForPole, [this] {
            poseChildren("look_teacher1_pole");
            teacher_.pose("wl_b_best_fisherman");
        });
    });
    on("TeachrSaidWlBeBestFisherman", [this] { cheer("hurray_pole"); });
    on("hurrayPoleDone", [this] {
        poseChildren("normal_pole");
        teacher_.pose("normal");
        deal(&Step8_Camping::askForSpot, [this] { mirel_.pose("wl_u_help_me"); });
    });
    on("MirelAskedForHelpToBeBest", [this] { askToFish(); });

    on("letsCount", [this] {
        poseAll("normal");
        deal(&Step8_Camping::askForCount, [this] {
            poseChildren("look_teacher1");
            teacher_.pose("mirel_won");
        });
    });
    on("calcFish", [this] {
        poseAll("normal");
        showRandomHint();
    });
    on("mirelWonFishingGame", [this] {
        lookAt(children_.front());
        mirel_.pose("yes");
    });
    on("mirelSaidYes", [this] {
        poseChildren("clap");
        mirel_.pose("laugh");
        teacher_.pose("laugh");
        for (const char* effect : {"laugh", "allClap", "laughTeacher"}) playEffects(effect);
        celebrate([this] { updateData(); });
    });
}

void Step8_Camping::deal(void (Step8_Camping::*request)(Child&), std::function<void()> allDealt) {
    for (Child& child : children_) randomArray.push_back(&child);
    stage().random.shuffle(randomArray);
    request_ = request;
    allDealt_ = std::move(allDealt);
    showRandomHint();
}

void Step8_Camping::showRandomHint() {
    if (randomArray.empty()) return allDealt_();
    Child& child = *randomArray.back();
    randomArray.pop_back();
    (this->*request_)(child);
}

void Step8_Camping::cheer(std::string_view pose) {
    poseChildren(pose);
    teacher_.pose("look_baby1");
    playEffects("cheer");
}

void Step8_Camping::askForPole(Child& child) {
    errands_.ask(teacher_, {.action = child.poleRequest,
                            .take = {"pole1", "pole2", "pole3", "pole4"},
                            .carried = "pole",
                            .to = {child.standing},
                            .fliesBack = true,
                            .done = [this, &child](Clip&) {
                                child.asker.pose("normal_pole");
                                showRandomHint();
                            }});
}

void Step8_Camping::askForSpot(Child& child) {
    errands_.ask(child.asker, {.action = child.spotRequest,
                               .take = {child.standing},
                               .carried = child.standing,
                               .to = {"hitFishing1", "hitFishing2", "hitFishing3", "hitFishing4"},
                               .taking = Taking::People,
                               .done = [this, &child](Clip& spot) {
                                   spot.hide();
                                   place(child, spot.position());
                                   child.asker.pose("fishing");
                                   (*this)[child.basket].moveTo(spot.position() + kBasketAtSpot);
                                   (*this)[child.basket].show();
                                   showRandomHint();
                               }});
}

void Step8_Camping::askToFish() {
    mirel_.pose("normal_pole");
    errands_.ask(mirel_, {.action = "h_baby1", .take = {"baby1"}, .done = [this](Clip&) {
                              mirel_.pose("fishing");
                              nextAction = "h_Dfish";
                              delays.after(kBeatFrames, "story", [this] { fishing_.fishingZoom(); });
                          }});
}

void Step8_Camping::gatherChildren() {
    place(mirel_, "baby1");
    poseAll("normal");
    showAll({"pole1", "pole2", "pole3", "pole4"});
    for (const Child& child : children_) (*this)[child.basket].gotoAndStop("catch_" + child.standing);
    errands_.ask(teacher_, {.action = "t_kids",
                            .take = {"baby1", "jas1", "liam1", "jack1"},
                            .carried = "kids",
                            .to = {"hitKids"},
                            .taking = Taking::People,
                            .picked =
                                [this] {
                                    showAll({"basket11", "basket21", "basket31", "basket41"}, false);
                                },
                            .done =
                                [this](Clip&) {
                                    showCatch();
                                    delays.after(kBeatFrames, "story", [this] {
                                        poseChildren("look_teacher1");
                                        teacher_.pose("calculate_fish");
                                    });
                                }});
}

void Step8_Camping::showCatch() {
    for (const Child& child : children_) {
        place(child, child.home);
        Clip& basket = (*this)[child.basket];
        basket.moveTo(child.home + kBasketAtCamp);
        basket.gotoAndStop("catch_" + child.standing);
        basket.show();
    }
}

void Step8_Camping::askForCount(Child& child) {
    errands_.ask(child.asker,
                 {.action = child.countRequest, .take = {child.standing}, .done = [this, &child](Clip&) {
                      lookAt(child);
                      child.asker.pose("fish_cnt");
                      if (randomArray.empty()) {
                          markAct(kFishingAct);
                          canPick = false;
                      }
                  }});
}

void Step8_Camping::lookAt(const Child& speaker) {
    for (const Child& child : children_)
        child.asker.pose(child.home.x < speaker.home.x ? "look_right" : "look_left");
    teacher_.pose("look_baby1");
}

}  // namespace pinewood::level7
