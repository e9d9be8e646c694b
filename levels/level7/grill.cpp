#include "levels/level7/grill.h"

namespace pinewood::level7 {
namespace {

constexpr int kFramesBeforeReturn = 5;
/// Where the empty skewer, back in the hand, lies below the fire until the finger moves, clear of the fish on
/// the plate.
constexpr Point kSkewerReady{375, 410};

}  // namespace

void Step10_Camping_Zoom::init() {
    on("takeFish", [this] { (*this)["bucket1"].step(-1); });
    on("fishOnSkewer", [this] { fishOnSkewer(); });
    (*this)["bucket1"].gotoAndStop(kFish + 1);
    playEffects("campFire");
    // The skewer lies ready from the start. Picked before the teacher's bubble has opened, it leaves her
    // bubble to come up with the first fish, and her to wait for it.
    setScreen(
        [this] {
            requests.ask({.action = "t_skewer",
                          .asker = Who::Teacher,
                          .take = {"skewer1"},
                          .carried = "skewer1",
                          .beforeBubble = true,
                          .clicks = false,
                          .picked = [this] {
                              cast.bubble(Who::Teacher).close();
                              cast.calm(Who::Teacher);
                              offerBucket();
                          }});
        },
        0);
}

void Step10_Camping_Zoom::onFrame() {
    cast.tick();
    if (carry.uses("DskewerFish") && carry.dragObject()->overlaps((*this)["hitFire"])) cook();
}

void Step10_Camping_Zoom::offerBucket() {
    playEffects("highLight");
    requests.offer({.action = request("t_Dfish"),
                    .asker = Who::Teacher,
                    .carried = "skewer1",
                    .to = {"bucket1"},
                    .done = [this](Clip&) { (*this)["skewer2"].gotoAndPlay(2); }});
}

void Step10_Camping_Zoom::fishOnSkewer() {
    nextAction = request("t_Dfire");
    (*this)["DskewerFish"].gotoAndStop(1);
    carry.pick((*this)["DskewerFish"], nullptr);
    (*this)["fireBar"].gotoAndStop(1);
    (*this)["fireBar"].show();
    hand.tap((*this)["hitFire"]);
}

void Step10_Camping_Zoom::cook() {
    Clip& fireBar = (*this)["fireBar"];
    carry.dragObject()->step(1);
    fireBar.step(1);
    if (!fireBar.isAt("fireDone")) return;
    fireBar.hide();
    playEffects("berFilled");
    updateScoreBar();
    offerPlate();
}

void Step10_Camping_Zoom::offerPlate() {
    playEffects("highLight");
    requests.offer({.action = request("t_Dplate"),
                    .asker = Who::Teacher,
                    .carried = "skewer_fish",
                    .to = {"plate1"},
                    .done = [this](Clip& plate) {
                        plate.step(1);
                        if (++fishCnt < kFish) {
                            offerBucket();
                            return carry.rest(kSkewerReady);
                        }
                        (*this)["skewer1"].show();
                        busy = true;
                        delays.after(kFramesBeforeReturn, "story", [this] { returnToLevel(); });
                    }});
}

}  // namespace pinewood::level7
