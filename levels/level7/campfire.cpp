#include "levels/level7/campfire.h"

#include "stage/stage.h"

namespace pinewood::level7 {
namespace {

constexpr int kMirelMoodFrames = 55;
constexpr int kStrokesPerDig = 5;
/// Of the sticks, and then of the stones.
constexpr int kOfEach = 2;

}  // namespace

Step9_Camping_Zoom::Step9_Camping_Zoom(LevelHost& module)
    : Fireside(module, "level7/Step9_Camping_Zoom"), mirel_(*this, Who::Mirel, kMirelMoodFrames) {}

void Step9_Camping_Zoom::init() {
    mirel_.enter("baby");
    on("diggingDone", [this] { diggingDone(); });
    on("expDone", [this] {
        mirel_.pose("normal");
        laid_ == kOfEach ? errands_.ask(mirel_, layingInPit()) : askToLayFireStick();
    });
    on("wowDone", [this] { wowDone(); });
    setScreen([this] { askForFireStick(); }, 1);
}

void Step9_Camping_Zoom::onFrame() {
    mirel_.tick();
    teacher_.tick();
}

void Step9_Camping_Zoom::onTap(const PointerEvent& event) {
    const Clip* area = workArea();
    if (!area) return errands_.onTap();
    strokes_.lift();
    strokes_.moveTo(event.at, area->bounds());
    // A child who only taps gets there too: a tap is a whole dig, or one rub.
    if (pointerOn(*area)) work(carry.item() == "shovel" ? kStrokesPerDig : 1);
}

void Step9_Camping_Zoom::onMove(const PointerEvent& event) {
    const Clip* area = workArea();
    if (area && !state().Paused) work(strokes_.moveTo(event.at, area->bounds()));
}

Clip* Step9_Camping_Zoom::workArea() {
    const std::string tool = carry.item();
    return tool == "shovel" ? find("hitFire") : tool == "Rstick" ? find("hitFstick") : nullptr;
}

void Step9_Camping_Zoom::startWork(std::string_view tool) {
    errands_.hold(tool);
    errands_.pointAt(*workArea(), "rub");
    strokes_.lift();
}

void Step9_Camping_Zoom::endWork() {
    carry.removeDragObject();
    errands_.clearHand();
    updateScoreBar();
}

void Step9_Camping_Zoom::work(int strokes) {
    if (strokes == 0) return;
    mirel_.calm();
    if (carry.item() == "Rstick") {
        (*this)["fireBar"].step(strokes);
        (*this)["smoke"].show();
        if ((*this)["fireBar"].isAt("fireDone")) askToLight();
    } else if ((moveCnt += strokes) >= kStrokesPerDig) {
        moveCnt = 0;
        endWork();
        (*this)["shovel_anim"].gotoAndPlay(2);
        (*this)["digging_anim"].gotoAndPlay((*this)["digging_anim"].currentFrame() + 1);
    }
}

void Step9_Camping_Zoom::askForFireStick() {
    errands_.ask(teacher_, {.action = "t_DFstick",
                            .take = {"Fstick"},
                            .carried = "Fstick",
                            .to = {"teacher"},
                            .done = [this](Clip&) {
                                teacher_.pose("rub_stick");
                                askForShovel();
                            }});
}

void Step9_Camping_Zoom::askForShovel() {
    errands_.ask(mirel_, {.action = "h_Dshovel", .take = {"shovel"}, .carried = "shovel", .picked = [this] {
                              (*this)["hintH.hint"].gotoAndStop("move_shovel");
                              startWork("shovel");
                          }});
}

void Step9_Camping_Zoom::diggingDone() {
    playEffects("stopDigging");
    if (!(*this)["digging_anim"].isAt("stop3")) return startWork("shovel");
    (*this)["shovel"].show();
    mirel_.settle();
    errands_.ask(mirel_, layingInPit());
}

/// The errand for the next stick or stone.
Errand Step9_Camping_Zoom::layingInPit() {
    const std::string pile = laid_ < kOfEach ? "stickCF" : "stone";
    return {.action = "h_D" + pile,
            .take = {pile},
            .carried = pile,
            .to = {"hitFire"},
            .taking = Taking::FromPile,
            .fliesBack = true,
            .moreToCome = laid_ % kOfEach == 0,
            .done = [this](Clip&) {
                (*this)["fire"].step(1);
                if (++laid_ % kOfEach != 0) return errands_.offer(mirel_, layingInPit());
                mirel_.pose(rightExp.draw(stage().random));
            }};
}

void Step9_Camping_Zoom::askToLayFireStick() {
    teacher_.pose("normal_Fstick");
    errands_.ask(mirel_, {.action = "h_DFstick",
                          .take = {"teacher.heldStick", "teacher"},
                          .carried = "Fstick",
                          .to = {"hitFstick"},
                          .taking = Taking::FromHand,
                          .picked = [this] { teacher_.pose("normal"); },
                          .done = [this](Clip&) { askToRub(); }});
}

void Step9_Camping_Zoom::askToRub() {
    (*this)["stick2"].show();
    (*this)["fireBar"].show();
    nextAction = "rub_sticks";
    mirel_.bubble.request();
    mirel_.beginWaiting();
    startWork("Rstick");
}

void Step9_Camping_Zoom::askToLight() {
    endWork();
    mirel_.settle();
    playEffects("berFilled");
    playEffects("fire");
    (*this)["fireBar"].hide();
    (*this)["smoke"].hide();
    (*this)["Fstick"].show();
    (*this)["stick2.fire1"].show();
    errands_.ask(teacher_, {.action = "t_Dstick2",
                            .take = {"stick2"},
                            .carried = "stick2",
                            .to = {"hitFire"},
                            .picked = [this] { playEffects("stopFire"); },
                            .done =
                                [this](Clip&) {
                                    (*this)["fire"].step(1);
                                    (*this)["fire_glow"].show();
                                    playEffects("campFire");
                                    mirel_.pose("look_fire");
                                    busy = true;
                                    markFireLit();
                                    delays.after(kBeatFrames, "story", [this] { mirel_.pose("wow"); });
                                }});
}

/// The act is saved together with its star, so that leaving before the camp celebrates it loses neither.
void Step9_Camping_Zoom::markFireLit() {
    CampingState& camp = state();
    camp.levels[kLevel].act[kCampfireAct] = true;
    camp.taskUpStar = camp.star[kLevel] = kCampfireAct;
    camp.starInfo[kLevel] = std::max(camp.starInfo[kLevel], kCampfireAct);
    ++camp.starsCnt;
    camp.coinsCnt = gameScore;
    module().updateSharedObject();
}

void Step9_Camping_Zoom::wowDone() {
    mirel_.pose("laugh1");
    teacher_.pose("laugh");
    playEffects("laugh");
    playEffects("laughTeacher");
    delays.after(kCelebrationFrames, "story", [this] { gameOver(&CampingState::campfireDone); });
}

}  // namespace pinewood::level7
